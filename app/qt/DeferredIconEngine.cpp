// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/DeferredIconEngine.h"

#include "app/qt/BuiltInImage.h"

#include <QPainter>
#include <QPixmap>

namespace kvarnel {

DeferredIconEngine::DeferredIconEngine(QList<File> files)
    : files_(std::move(files))
{
}

QIcon DeferredIconEngine::Icon(QList<File> files)
{
    return QIcon(new DeferredIconEngine(std::move(files)));
}

QIcon &DeferredIconEngine::loaded()
{
    if (!loaded_) {
        loaded_.emplace();
        for (const File &file : files_)
            loaded_->addPixmap(QPixmap::fromImage(ReadBuiltInImage(file.path, "png")));
    }
    return *loaded_;
}

void DeferredIconEngine::paint(
    QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(
    const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return loaded().pixmap(size, scale, mode, state);
}

void DeferredIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    loaded().addPixmap(pixmap, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    if (loaded_)
        return loaded_->availableSizes(mode, state);
    // Read files give pixmaps of the normal mode and the off state only.
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off) {
        for (const File &file : files_)
            sizes.append(file.size);
    }
    return sizes;
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine *DeferredIconEngine::clone() const
{
    return new DeferredIconEngine(*this);
}

} // namespace kvarnel
