// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kvarnel {

// A JPEG picture read with libjpeg: the header when it is loaded, the pixels
// only when they are first asked for, at full size in 24-bit colour (held
// as QImage::Format_RGB32, each pixel padded to 32 bits).
class JpegPicture {
public:
    JpegPicture() = default;
    // Reads the header; a picture whose header cannot be read is empty.
    explicit JpegPicture(QByteArray data);

    bool isNull() const { return size_.isEmpty(); }
    QSize size() const { return size_; }

    // Decodes on the first call; later calls return the same image.
    const QImage &image() const;
    bool isDecoded() const { return !image_.isNull(); }

private:
    QByteArray data_;
    QSize size_;
    mutable QImage image_;
};

} // namespace kvarnel
