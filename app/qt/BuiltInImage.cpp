// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/BuiltInImage.h"

#include <QImageReader>

namespace kvarnel {

QImage ReadBuiltInImage(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace kvarnel
