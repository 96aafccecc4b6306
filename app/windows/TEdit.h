// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>

namespace kvarnel {

// Every character that reaches the entry field `field` as typed (WM_CHAR,
// and an input method's characters, WM_IME_CHAR) passes `keyPress` first,
// which may replace it with 0 to drop it: the field's text, selection and
// caret then stay as they were. The clipboard shortcuts that arrive as
// characters (Ctrl+V, Ctrl+C, Ctrl+X, Ctrl+Z) are dropped with them; text
// from the clipboard otherwise (Shift+Insert, the context menu's Paste) is
// not typed and is not filtered.
using KeyPress = std::function<void(HWND sender, char16_t &key)>;
void FilterTypedCharacters(HWND field, KeyPress keyPress);

} // namespace kvarnel
