#include "app/qt/ButtonPanelStyle.h"

#include "app/qt/WidenedPanel.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>

namespace kvarnel {

namespace {

// A few states (at rest, pressed, with the focus, under the mouse) of a
// few sizes.
constexpr std::size_t kMostPanels = 16;

} // namespace

ButtonPanelStyle *ButtonPanelStyle::shared()
{
    static QPointer<ButtonPanelStyle> style;
    if (!style) {
        style = new ButtonPanelStyle;
        style->setParent(qApp);
    }
    return style;
}

ButtonPanelStyle::ButtonPanelStyle()
    // Fusion draws a button's panel from the option alone; other styles may
    // shade it across or animate it for the widget.
    : widens_(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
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
    // Of the panel's size only its height matters: the narrow panel serves
    // every width.
    const int height = option.rect.height();
    const qint64 palette = option.palette.cacheKey();
    for (const Panel &panel : panels_)
        if (panel.height == height && panel.state == option.state
            && panel.direction == option.direction && panel.features == option.features
            && panel.palette == palette)
            return panel.narrow;

    // Fusion's pixmap is drawn over nothing; put over nothing it is itself.
    QImage narrow(kNarrowPanelWidth, height, QImage::Format_ARGB32_Premultiplied);
    narrow.fill(Qt::transparent);
    {
        QPainter painter(&narrow);
        QStyleOptionButton local(option);
        local.rect = QRect(0, 0, kNarrowPanelWidth, height);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &local, &painter, widget);
    }
    if (panels_.size() >= kMostPanels)
        panels_.erase(panels_.begin());
    panels_.push_back(
        { height, option.state, option.direction, option.features, palette, std::move(narrow) });
    return panels_.back().narrow;
}

} // namespace kvarnel
