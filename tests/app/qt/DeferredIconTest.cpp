// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/DeferredIconEngine.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

const QString kIcon32 = QStringLiteral(":/kvarnel/wine-glass-32.png");
const QString kIcon48 = QStringLiteral(":/kvarnel/wine-glass-48.png");

QImage Pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage FileImage(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIcon, TellsItsSizesWithoutReadingAndReadsAtTheFirstPixmap)
{
    auto *engine
        = new DeferredIconEngine({ { kIcon32, QSize(32, 32) }, { kIcon48, QSize(48, 48) } });
    const QIcon icon(engine);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize> { QSize(32, 32), QSize(48, 48) }));
    EXPECT_TRUE(icon.availableSizes(QIcon::Disabled).isEmpty());
    EXPECT_FALSE(engine->isLoaded());

    EXPECT_EQ(Pixels(icon.pixmap(48)), FileImage(kIcon48));
    EXPECT_TRUE(engine->isLoaded());
    EXPECT_EQ(Pixels(icon.pixmap(32)), FileImage(kIcon32));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize> { QSize(32, 32), QSize(48, 48) }));
}

TEST(DeferredIcon, ScalesAndGreysAsAnIconOfPixmapsDoes)
{
    const QIcon deferred = DeferredIconEngine::Icon({ { kIcon48, QSize(48, 48) } });
    const QIcon plain(QPixmap::fromImage(FileImage(kIcon48)));
    for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled, QIcon::Active }) {
        for (const int size : { 16, 48, 64 }) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", size " << size);
            EXPECT_EQ(deferred.actualSize(QSize(size, size), mode),
                plain.actualSize(QSize(size, size), mode));
            EXPECT_EQ(Pixels(deferred.pixmap(size, mode)), Pixels(plain.pixmap(size, mode)));
        }
    }
}

TEST(DeferredIcon, ACopyGivenAnotherPixmapKeepsItsOwn)
{
    const QIcon original = DeferredIconEngine::Icon({ { kIcon32, QSize(32, 32) } });
    QIcon copy = original;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    copy.addPixmap(red);
    EXPECT_EQ(copy.availableSizes(), (QList<QSize> { QSize(32, 32), QSize(16, 16) }));
    EXPECT_EQ(original.availableSizes(), QList<QSize> { QSize(32, 32) });
    EXPECT_EQ(Pixels(copy.pixmap(16)), Pixels(red));
}

} // namespace
