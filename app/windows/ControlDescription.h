// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shape of the Windows front end's control table, which the build
// writes from the form description (make_control_table.py).

#include <windows.h>

namespace kvarnel {

enum class ControlKind { TGroupBox, TLabel, TEdit, TButton, TBitBtn, TImage };

// Stands for the desktop's window-text colour, which has no fixed value.
inline constexpr COLORREF kWindowTextColour = CLR_INVALID;

struct ControlRect {
    int left;
    int top;
    int width;
    int height;
};

struct FormDescription {
    int clientWidth;
    int clientHeight;
    int outerLeft; // the outer top-left corner on the screen
    int outerTop;
    const wchar_t *caption;
    int fontHeight; // the window font's height at 96 pixels per inch
};

// One control: `parent` indexes the table (-1: the window itself), the
// geometry is the parent's client coordinates at 96 pixels per inch, a
// font height is negative (the character height) or 0 for the window font,
// and `handle` names the member that receives the control's window.
template <class Controls> struct ControlDescription {
    const wchar_t *name;
    int id; // the control's identifier (GetDlgCtrlID)
    ControlKind kind;
    int parent;
    ControlRect geometry;
    const wchar_t *caption;
    int fontHeight;
    bool bold;
    COLORREF colour;
    bool tabStop;
    HWND Controls::*handle;
};

} // namespace kvarnel
