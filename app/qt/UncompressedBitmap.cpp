// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/UncompressedBitmap.h"

#include <cstdint>

namespace kvarnel {

namespace {

std::uint32_t Little(QByteArrayView data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

} // namespace

QImage ReadUncompressedBitmap(QByteArrayView data)
{
    // The file header (14 bytes), then an information header of at least
    // the 40 bytes of BITMAPINFOHEADER.
    constexpr qsizetype kFileHeader = 14;
    if (data.size() < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M')
        return QImage();
    const std::uint32_t pixelsAt = Little(data, 10, 4);
    const std::uint32_t infoSize = Little(data, kFileHeader, 4);
    const auto width = static_cast<std::int32_t>(Little(data, kFileHeader + 4, 4));
    const auto height = static_cast<std::int32_t>(Little(data, kFileHeader + 8, 4));
    const std::uint32_t planes = Little(data, kFileHeader + 12, 2);
    const std::uint32_t bits = Little(data, kFileHeader + 14, 2);
    const std::uint32_t compression = Little(data, kFileHeader + 16, 4);
    if (infoSize < 40 || planes != 1 || (bits != 24 && bits != 32) || compression != 0 || width <= 0
        || height == 0 || width > 0x4000 || height > 0x4000 || height < -0x4000)
        return QImage();
    const int rows = height > 0 ? height : -height;
    const int bytesPerPixel = static_cast<int>(bits / 8);
    // Each row is padded to whole 32-bit words.
    const qsizetype stride = (static_cast<qsizetype>(width) * bytesPerPixel + 3) / 4 * 4;
    if (pixelsAt < kFileHeader + infoSize
        || static_cast<qsizetype>(pixelsAt) + stride * rows > data.size())
        return QImage();

    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const auto perMeterX = static_cast<std::int32_t>(Little(data, kFileHeader + 24, 4));
    const auto perMeterY = static_cast<std::int32_t>(Little(data, kFileHeader + 28, 4));
    if (perMeterX > 0)
        image.setDotsPerMeterX(perMeterX);
    if (perMeterY > 0)
        image.setDotsPerMeterY(perMeterY);
    for (int row = 0; row < rows; ++row) {
        // Stored bottom row first unless the height is negative.
        const int y = height > 0 ? rows - 1 - row : row;
        const auto *source
            = reinterpret_cast<const std::uint8_t *>(data.data()) + pixelsAt + stride * row;
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += bytesPerPixel)
            target[x] = qRgb(source[2], source[1], source[0]);
    }
    return image;
}

} // namespace kvarnel
