// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/TImage.h"

#include "app/Placement.h"

#include <QPainter>

namespace kvarnel {

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage::setPicture(JpegPicture picture)
{
    picture_ = std::move(picture);
    update();
}

QRect TImage::pictureRect() const
{
    const PlainRect placed = PlacePicture(
        { picture_.size().width(), picture_.size().height() }, { width(), height() });
    return QRect(placed.left, placed.top, placed.width, placed.height);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Without smoothing the raster engine samples the nearest pixel: whole
    // rows and columns are dropped or repeated.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(pictureRect(), picture_.image());
}

} // namespace kvarnel
