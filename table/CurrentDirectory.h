// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kvarnel {

// The current directory as the process has it, 8-bit and not tidied: on
// Windows from GetCurrentDirectoryA (the ANSI code page), elsewhere from
// getcwd. One that cannot be read (it was deleted, a folder on the way can
// no longer be entered) throws kvarnel::Exception with the reason: an empty
// path would name a file of the root folder instead.
std::string CurrentDirectory();

} // namespace kvarnel
