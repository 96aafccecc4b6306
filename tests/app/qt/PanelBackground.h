// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include <optional>

// What a panel is drawn over in the panel tests: pixels of one colour, or,
// without one, a pattern of many colours.
inline QImage PanelBackground(QSize size, QImage::Format format, std::optional<QRgb> colour)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                colour ? *colour : qRgb((x * 29) & 0xff, (y * 53) & 0xff, ((x + y) * 17) & 0xff));
    return image;
}
