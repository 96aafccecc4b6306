// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application's title, which the taskbar entry, the error dialog and
// the launcher's message carry, worked out from the executable's path the
// same way by every front end.

#include <functional>
#include <string>
#include <string_view>

namespace kvarnel {

// The platform's lower case of a text, which knows every script.
using LowerCase = std::function<std::u16string(std::u16string_view)>;

// The file name (what follows the last `separator`), cut at its first full
// stop, every character after the first in lower case.
//
//   "/usr/bin/kvarnel", '/'                -> "kvarnel"
//   "/opt/KVARNEL", '/'                    -> "Kvarnel"
//   "/tmp/Kvarnel.bin.old", '/'            -> "Kvarnel"
//   "C:\Programs\KVARNEL.EXE", '\'         -> "Kvarnel"
//   "/tmp/.hidden", '/'                    -> ""
std::u16string ApplicationTitleFromPath(
    std::u16string_view executablePath, char16_t separator, const LowerCase &lowerCase);

} // namespace kvarnel
