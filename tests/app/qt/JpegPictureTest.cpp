// SPDX-License-Identifier: GPL-3.0-or-later
// The still-life picture: the file compiled into the program, and its
// decode by JpegPicture.

#include "app/qt/JpegPicture.h"
#include "WindowFixture.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

// The picture is a progressive JPEG in 24-bit colour: its start-of-frame
// marker is SOF2 with three components.
TEST(StillLife, IsAProgressiveJpegOfThreeComponents)
{
    QFile file(QStringLiteral(":/kvarnel/still-life.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    ASSERT_TRUE(data.startsWith("\xFF\xD8"));
    qsizetype at = 2;
    while (at + 4 <= data.size() && static_cast<quint8>(data[at]) == 0xFF) {
        const auto marker = static_cast<quint8>(data[at + 1]);
        const int length
            = (static_cast<quint8>(data[at + 2]) << 8) | static_cast<quint8>(data[at + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC) {
            EXPECT_EQ(marker, 0xC2) << "not progressive";
            ASSERT_GT(data.size(), at + 9);
            EXPECT_EQ(static_cast<quint8>(data[at + 9]), 3) << "components";
            return;
        }
        at += 2 + length;
    }
    FAIL() << "no start-of-frame marker";
}

// Building the window reads only the picture's header; the first paint
// decodes it.
TEST(StillLife, IsDecodedByTheFirstPaintAndNotBefore)
{
    TForm1 form;
    const JpegPicture &picture = form.Image1->picture();
    EXPECT_EQ(picture.size(), QSize(300, 240));
    EXPECT_FALSE(picture.isDecoded());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.repaint();
    EXPECT_TRUE(picture.isDecoded());
}

// The pixels are those of a plain decode of the file (Qt's own JPEG
// reader), with red, green and blue in their places.
TEST(StillLife, DecodesToThePixelsOfThePicture)
{
    QFile file(QStringLiteral(":/kvarnel/still-life.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const QImage reference = QImage::fromData(data, "JPEG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull());
    const JpegPicture picture(data);
    ASSERT_EQ(picture.image().size(), reference.size());
    int differing = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            differing += picture.image().pixel(x, y) != reference.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
