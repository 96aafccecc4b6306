// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kvarnel {

// A path as the platform names files: on Windows UTF-16, whatever the ANSI
// code page can hold; elsewhere the file name's bytes.
#ifdef _WIN32
using PathText = std::wstring;
#else
using PathText = std::string;
#endif

} // namespace kvarnel
