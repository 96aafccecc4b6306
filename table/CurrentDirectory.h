// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/PathText.h"

namespace kvarnel {

// The current directory as the process has it, whole and not tidied: on
// Windows from GetCurrentDirectoryW, as UTF-16 of any length (an 8-bit
// reading would lose every character the ANSI code page lacks, and with it
// the workbook), elsewhere from getcwd. One that cannot be read (it was
// deleted, a folder on the way can no longer be entered) throws
// kvarnel::Exception with the reason: an empty path would name a file of
// the root folder instead.
PathText CurrentDirectory();

} // namespace kvarnel
