// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/TBitBtn.h"

#include "app/Placement.h"
#include "app/qt/ButtonPanelStyle.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kvarnel {

TBitBtn::TBitBtn(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setStyle(ButtonPanelStyle::shared());
}

void TBitBtn::setGlyph(const QImage &glyph)
{
    QPixmap pixmap = QPixmap::fromImage(glyph);
    if (!glyph.isNull()) {
        const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
        pixmap.setMask(QBitmap::fromImage(glyph.createMaskFromColor(transparent, Qt::MaskInColor)));
    }
    glyph_ = pixmap;
    update();
}

QRect TBitBtn::contentRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

const CaptionLine &TBitBtn::caption() const
{
    return caption_.keptFor(text(), font());
}

TBitBtn::Layout TBitBtn::layout() const
{
    const QRect content = contentRect();
    // The size QFontMetrics::size(Qt::TextSingleLine, text()) gives: the
    // text's extent rounded out to whole pixels.
    const QSize captionSize = caption().bounds().toAlignedRect().size();
    const GlyphAndCaptionPlaces place = PlaceGlyphBesideCaption(
        { content.width(), content.height() }, { glyph_.width(), glyph_.height() },
        { captionSize.width(), captionSize.height() }, kSpacing);
    return { QRect(content.topLeft() + QPoint(place.glyph.x, place.glyph.y), glyph_.size()),
        QRect(content.topLeft() + QPoint(place.caption.x, place.caption.y), captionSize) };
}

QRect TBitBtn::glyphRect() const
{
    return layout().glyph;
}

QRect TBitBtn::captionRect() const
{
    return layout().caption;
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // A pressed button shifts its face the way the style shifts a label.
    QPoint shift;
    if (isDown())
        shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const Layout placed = layout();
    painter.drawPixmap(placed.glyph.topLeft() + shift, glyph_);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    caption().draw(painter, placed.caption.translated(shift));
}

} // namespace kvarnel
