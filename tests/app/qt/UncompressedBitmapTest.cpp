// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/UncompressedBitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>

using namespace kvarnel;

namespace {

QImage QtReads(const QByteArray &data)
{
    QImage image;
    image.loadFromData(data, "BMP");
    return image;
}

void ExpectSameImage(const QImage &read, const QImage &reference)
{
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(read.format(), reference.format());
    EXPECT_EQ(read, reference);
    EXPECT_EQ(read.dotsPerMeterX(), reference.dotsPerMeterX());
    EXPECT_EQ(read.dotsPerMeterY(), reference.dotsPerMeterY());
}

// A bitmap as Qt writes it: 24 bits a pixel, bottom row first.
QByteArray Written(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(37 * x + y, 255 - 11 * y, (x * y * 13) & 0xff));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return data;
}

void Put(QByteArray &data, qsizetype at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

TEST(UncompressedBitmap, ReadsTheGlyphAsQtDoes)
{
    QFile file(QStringLiteral(":/kvarnel/table-glyph.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    ExpectSameImage(ReadUncompressedBitmap(data), QtReads(data));
}

// Rows of every padding, stored either way up, and 32 bits a pixel.
TEST(UncompressedBitmap, ReadsEveryRowPaddingAndBothOrdersAsQtDoes)
{
    for (const int width : { 1, 2, 3, 4, 5, 20 }) {
        SCOPED_TRACE(width);
        const QByteArray bottomUp = Written(width, 7);
        ExpectSameImage(ReadUncompressedBitmap(bottomUp), QtReads(bottomUp));

        // The same pixels top row first: a negative height, the rows reversed.
        QByteArray topDown = bottomUp;
        const qsizetype stride = (width * 3 + 3) / 4 * 4;
        const auto pixels = static_cast<qsizetype>(static_cast<std::uint8_t>(bottomUp[10]));
        for (int row = 0; row < 7; ++row)
            topDown.replace(
                pixels + row * stride, stride, bottomUp.mid(pixels + (6 - row) * stride, stride));
        Put(topDown, 22, static_cast<std::uint32_t>(-7), 4);
        ExpectSameImage(ReadUncompressedBitmap(topDown), QtReads(bottomUp));
    }

    // 32 bits a pixel: the fourth byte is not colour.
    QByteArray wide = Written(3, 2);
    const qsizetype pixels = static_cast<std::uint8_t>(wide[10]);
    QByteArray rows;
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x)
            rows += wide.mid(pixels + row * 12 + x * 3, 3) + QByteArray(1, '\x5a');
    wide = wide.left(pixels) + rows;
    Put(wide, 2, static_cast<std::uint32_t>(wide.size()), 4);
    Put(wide, 28, 32, 2);
    Put(wide, 34, static_cast<std::uint32_t>(rows.size()), 4);
    const QImage read = ReadUncompressedBitmap(wide);
    ExpectSameImage(read, QtReads(Written(3, 2)));
}

TEST(UncompressedBitmap, RefusesWhatItDoesNotRead)
{
    const QByteArray good = Written(5, 4);
    ASSERT_FALSE(ReadUncompressedBitmap(good).isNull());
    const struct {
        const char *what;
        qsizetype at;
        std::uint32_t value;
        int bytes;
    } cases[] = {
        { "not a bitmap", 0, 'X', 1 },
        { "8 bits a pixel", 28, 8, 2 },
        { "compressed", 30, 1, 4 },
        { "two planes", 26, 2, 2 },
        { "no width", 18, 0, 4 },
        { "no height", 22, 0, 4 },
        { "the most negative height", 22, 0x80000000u, 4 },
        { "too tall, top row first", 22, 0xffff0000u, 4 },
        { "pixels past the end", 10, 200, 4 },
        { "a short information header", 14, 12, 4 },
    };
    for (const auto &c : cases) {
        QByteArray data = good;
        Put(data, c.at, c.value, c.bytes);
        EXPECT_TRUE(ReadUncompressedBitmap(data).isNull()) << c.what;
    }
    EXPECT_TRUE(ReadUncompressedBitmap(good.left(good.size() - 1)).isNull()) << "cut short";
    EXPECT_TRUE(ReadUncompressedBitmap(good.left(40)).isNull()) << "headers cut short";
}

} // namespace
