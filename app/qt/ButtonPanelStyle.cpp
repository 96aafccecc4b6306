// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/ButtonPanelStyle.h"

#include "app/qt/WidenedPanel.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>

namespace kvarnel {

ButtonPanelStyle *ButtonPanelStyle::shared()
{
    return SharedPanelStyle<ButtonPanelStyle>();
}

ButtonPanelStyle::ButtonPanelStyle()
    : widens_(IsFusion(baseStyle()))
{
}

void ButtonPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    // Where Fusion itself draws the panel into a pixmap and puts that in
    // place: moved by whole pixels at most, at one device pixel per pixel.
    // A flat button's panel is drawn only while it is pressed.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const QPaintDevice *device = painter->device();
    const bool widened = widens_ && element == PE_PanelButtonCommand && button
        && !(button->features & QStyleOptionButton::Flat)
        && option->rect.width() > kNarrowPanelWidth && option->rect.height() > 0
        && (painter->deviceTransform().type() | painter->worldTransform().type())
            <= QTransform::TxTranslate
        && device && device->devicePixelRatio() == 1.0 && qApp->devicePixelRatio() == 1.0;
    if (!widened) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Put in place as Fusion puts its pixmap: over what is there.
    DrawWidenedPanel(
        *painter, option->rect.topLeft(), option->rect.width(), panel(*button, widget));
}

const QImage &ButtonPanelStyle::panel(const QStyleOptionButton &option, const QWidget *widget) const
{
    const int height = option.rect.height();
    const Drawn drawn { height, option.state, option.direction, option.features,
        option.palette.cacheKey() };
    return panels_.find(drawn, [&] {
        // Fusion's pixmap is drawn over nothing; put over nothing it is itself.
        QImage narrow(kNarrowPanelWidth, height, QImage::Format_ARGB32_Premultiplied);
        narrow.fill(Qt::transparent);
        QPainter painter(&narrow);
        QStyleOptionButton local(option);
        local.rect = QRect(0, 0, kNarrowPanelWidth, height);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &local, &painter, widget);
        painter.end();
        return narrow;
    });
}

} // namespace kvarnel
