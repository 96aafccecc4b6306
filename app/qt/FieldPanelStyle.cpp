// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/FieldPanelStyle.h"

#include "app/qt/WidenedPanel.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kvarnel {

namespace {

// The one colour that the pixels of `image` within `area` all have, if
// they have one; only formats of a pixel in 32 bits are read.
std::optional<QRgb> OneColour(const QImage &image, const QRect &area)
{
    if (image.depth() != 32 || !image.rect().contains(area))
        return std::nullopt;
    const auto *first = reinterpret_cast<const QRgb *>(image.constScanLine(area.top()));
    const QRgb colour = first[area.left()];
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x] != colour)
                return std::nullopt;
    }
    return colour;
}

} // namespace

FieldPanelStyle *FieldPanelStyle::shared()
{
    return SharedPanelStyle<FieldPanelStyle>();
}

FieldPanelStyle::FieldPanelStyle()
    // Fusion draws a field's panel the same at any place.
    : copies_(IsFusion(baseStyle()))
{
}

void FieldPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    // Copied only into an image, whole pixel onto whole pixel, with plain
    // blending and no brush of the painter's own (the frame is drawn with
    // the painter's), over pixels of one colour.
    const QPaintDevice *device
        = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
    const QTransform transform = painter->deviceTransform();
    const bool copyable = copies_ && element == PE_PanelLineEdit
        && qstyleoption_cast<const QStyleOptionFrame *>(option) && !option->rect.isEmpty() && device
        && device->devType() == QInternal::Image && transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::round(transform.dx())
        && transform.dy() == std::round(transform.dy()) && painter->opacity() == 1.0
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && painter->brush().style() == Qt::NoBrush;
    if (copyable) {
        const auto &target = *static_cast<const QImage *>(device);
        const QRect area = option->rect.translated(
            static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
        if (target.devicePixelRatio() == 1.0) {
            if (const std::optional<QRgb> beneath = OneColour(target, area)) {
                // Put in place as it is: the copy already holds what lay beneath.
                painter->save();
                painter->setCompositionMode(QPainter::CompositionMode_Source);
                const QImage &copy = panel(*option, target.format(), *beneath, widget);
                if (option->rect.width() > copy.width())
                    DrawWidenedPanel(*painter, option->rect.topLeft(), option->rect.width(), copy);
                else
                    painter->drawImage(option->rect.topLeft(), copy);
                painter->restore();
                return;
            }
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

const QImage &FieldPanelStyle::panel(
    const QStyleOption &option, QImage::Format format, QRgb beneath, const QWidget *widget) const
{
    const auto &frame = *qstyleoption_cast<const QStyleOptionFrame *>(&option);
    // A wide panel is kept narrow, for every width, and widened in place.
    const QSize size(std::min(option.rect.width(), kNarrowPanelWidth), option.rect.height());
    const Drawn drawn { size, option.state, frame.lineWidth, option.palette.cacheKey(),
        option.palette.currentColorGroup(), format, beneath };
    return panels_.find(drawn, [&] {
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            std::fill(line, line + size.width(), beneath);
        }
        QPainter painter(&image);
        QStyleOptionFrame local(frame);
        local.rect = QRect(QPoint(0, 0), size);
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &local, &painter, widget);
        painter.end();
        return image;
    });
}

} // namespace kvarnel
