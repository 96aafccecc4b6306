// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace kvarnel {

// Reads an image of a format that Qt reads itself (PNG, BMP) with that
// reader alone. Left to guess, Qt loads and asks every image plug-in
// installed before it takes its own reader, which costs the start a few
// milliseconds. An unreadable file gives a null image.
QImage ReadBuiltInImage(const QString &path, const char *format);

} // namespace kvarnel
