// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/TGroupBox.h"

#include <QPainter>

namespace kvarnel {

namespace {

// The pixels a one-pixel pen gives QPainter::drawRect(rect), from left to
// right() + 1 and top to bottom() + 1, as four filled strips: filling spans
// is what the raster engine does fastest, stroking a path it does slowly.
void DrawOutline(QPainter &painter, const QRect &rect, const QColor &color)
{
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right() + 1;
    const int bottom = rect.bottom() + 1;
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, top)), color);
    painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), color);
    painter.fillRect(QRect(QPoint(left, top + 1), QPoint(left, bottom - 1)), color);
    painter.fillRect(QRect(QPoint(right, top + 1), QPoint(right, bottom - 1)), color);
}

} // namespace

TGroupBox::TGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

const CaptionLine &TGroupBox::caption() const
{
    return caption_.keptFor(title(), font());
}

QRect TGroupBox::captionRect() const
{
    const QFontMetrics metrics(font());
    return QRect(kCaptionLeft, 0, qRound(caption().advance()), metrics.height());
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect place = captionRect();
    const int line = place.height() / 2;

    // An etched frame: a dark line with a light one inside and below it.
    const QRect frame(0, line, width() - 1, height() - line - 1);
    DrawOutline(painter, frame.adjusted(0, 0, -1, -1), palette().color(QPalette::Mid));
    DrawOutline(painter, frame.adjusted(1, 1, 0, 0), palette().color(QPalette::Light));

    if (!title().isEmpty()) {
        painter.fillRect(place, palette().brush(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        caption().draw(painter, place);
    }
}

} // namespace kvarnel
