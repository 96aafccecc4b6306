#pragma once

#include <QString>

namespace kvarnel {

// The application's title from the executable's path: the file name, cut at
// its first full stop, every character after the first in lower case.
//
//   "/usr/bin/kvarnel"       -> "kvarnel"
//   "/opt/KVARNEL"           -> "Kvarnel"
//   "/tmp/Kvarnel.bin.old"   -> "Kvarnel"
QString ApplicationTitleFromPath(const QString &executablePath);

} // namespace kvarnel
