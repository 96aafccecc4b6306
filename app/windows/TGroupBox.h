// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace kvarnel {

// A group panel passes its controls' notices (clicks, colours, the
// glyph button's drawing) on to the window, which handles them all.
void ForwardPanelNotices(HWND panel);

// A push button is pressed by Enter while it has the focus, as by the
// space bar or a click.
void PressOnEnter(HWND button);

} // namespace kvarnel
