// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnel {

// Admits backspace (8), the comma and the digits 0 to 9; any other character,
// control characters included, becomes 0, which means the key is dropped.
// The comma is admitted whatever the regional separator is.
//
//   u'7' -> u'7'    u',' -> u','    u'\b' -> u'\b'
//   u'.' -> 0       u'-' -> 0       u'\r' -> 0     u'\x16' (Ctrl+V) -> 0
void NumericKeyFilter(char16_t &key);

} // namespace kvarnel
