// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/JpegPicture.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace kvarnel {

namespace {

// libjpeg reports errors through error_exit, which by default ends the
// process; jump back instead and treat the picture as unreadable.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr, int)
{
}

// Runs `body` on a decompressor over `data`; false when libjpeg fails.
template <typename Body> bool WithDecompressor(const QByteArray &data, Body body)
{
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
        static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    body(info);
    jpeg_destroy_decompress(&info);
    return true;
}

// QImage::Format_RGB32 holds 0xffRRGGBB in native byte order; libjpeg sets
// the alpha byte of its output to 0xff.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Order = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kRgb32Order = JCS_EXT_ARGB;
#endif

} // namespace

JpegPicture::JpegPicture(QByteArray data)
    : data_(std::move(data))
{
    QSize size;
    const bool read = WithDecompressor(data_, [&](jpeg_decompress_struct &info) {
        size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    });
    if (read)
        size_ = size;
}

const QImage &JpegPicture::image() const
{
    if (!image_.isNull() || isNull())
        return image_;
    // Decoded straight into the 32-bit pixels that the screen's backing
    // store blends from; a 24-bit image would be converted at every paint.
    QImage decoded(size_, QImage::Format_RGB32);
    decoded.fill(Qt::black);
    const bool ok = WithDecompressor(data_, [&](jpeg_decompress_struct &info) {
        info.out_color_space = kRgb32Order;
        info.scale_num = 1;
        info.scale_denom = 1;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height
            && static_cast<int>(info.output_scanline) < decoded.height()) {
            JSAMPROW row = decoded.scanLine(static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    });
    image_ = ok ? decoded : QImage();
    return image_;
}

} // namespace kvarnel
