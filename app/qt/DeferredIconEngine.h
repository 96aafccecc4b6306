// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace kvarnel {

// An icon whose images are read from their files only when a pixmap of it is
// first asked for; until then it knows their sizes from the caller. The
// offscreen and many other platforms never draw the window's icons, so the
// start need not decode them.
class DeferredIconEngine : public QIconEngine {
public:
    struct File {
        QString path; // a PNG file
        QSize size;
    };

    explicit DeferredIconEngine(QList<File> files);

    // The icon of the PNG files given, each of its stated size.
    static QIcon Icon(QList<File> files);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(
        const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;

    bool isLoaded() const { return loaded_.has_value(); }

private:
    QIcon &loaded();

    QList<File> files_;
    std::optional<QIcon> loaded_;
};

} // namespace kvarnel
