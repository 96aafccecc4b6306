// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace kvarnel {

// Reads a Windows bitmap of 24 or 32 bits a pixel, uncompressed, into an
// image of Format_RGB32, as Qt's own reader does; anything else gives a null
// image. It needs no image reader, whose start looks through every image
// plug-in installed.
QImage ReadUncompressedBitmap(QByteArrayView data);

} // namespace kvarnel
