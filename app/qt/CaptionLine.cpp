// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/CaptionLine.h"

#include <QPainter>
#include <QTextLayout>

namespace kvarnel {

namespace {

CaptionLine::Sharing *current = nullptr;

} // namespace

CaptionLine::Sharing::Sharing()
    : outer_(current)
{
    current = this;
}

CaptionLine::Sharing::~Sharing()
{
    current = outer_;
}

CaptionLine CaptionLine::of(const QString &text, const QFont &font)
{
    if (!current)
        return CaptionLine(text, font);
    for (const CaptionLine &line : current->lines_)
        if (line.isOf(text, font))
            return line;
    return current->lines_.emplace_back(text, font);
}

const CaptionLine &CaptionLine::keptFor(const QString &text, const QFont &font)
{
    if (!isOf(text, font))
        *this = of(text, font);
    return *this;
}

CaptionLine::CaptionLine(const QString &text, const QFont &font)
    : text_(text)
    , font_(font)
    , laidOut_(true)
{
    // One unwrapped line at the top, as QPainter::drawText lays it out.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true); // the glyphs are read from the layout after it ends
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        advance_ = line.horizontalAdvance();
        bounds_ = QRectF(0, 0, line.naturalTextWidth(), line.height());
    }
    layout.endLayout();
    // Only the glyphs are kept: the layout's own data is many times their size.
    glyphs_ = layout.glyphRuns();
}

void CaptionLine::draw(QPainter &painter, const QPointF &topLeft) const
{
    for (const QGlyphRun &run : glyphs_)
        painter.drawGlyphRun(topLeft, run);
}

void CaptionLine::draw(QPainter &painter, const QRect &rect) const
{
    if (glyphs_.isEmpty())
        return;
    const QRectF area(rect);
    const bool clip = !area.contains(bounds_.translated(area.topLeft()));
    if (clip) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    draw(painter, area.topLeft());
    if (clip)
        painter.restore();
}

} // namespace kvarnel
