// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's scaling to the screen: at a resolution other than 96 pixels
// per inch the window font's height becomes -11 x resolution / 96; when
// the text height of "0" in that font is then not 13 pixels, every edge,
// the client size and the point size of every font of a control's own are
// multiplied by (text height / 13) and rounded.

#include "app/windows/ControlDescription.h"

#include <windows.h>

#include <string>

namespace kvarnel {

struct FormScale {
    int resolution; // pixels per inch of the screen
    int windowFontHeight;
    int textHeight; // of "0" in the window font
    double ratio; // 1 when the text height is 13

    int length(int pixels) const;
    RECT rect(ControlRect geometry) const;
    // A control's own font: its height at 96 pixels per inch as a point
    // size, scaled, at the screen's resolution.
    int ownFontHeight(int heightAt96) const;
};

// Measures the screen and the window font whose height at 96 pixels per
// inch is `fontHeightAt96`.
FormScale MeasureFormScale(int fontHeightAt96);

// The window's face, MS Sans Serif; the system substitutes a face of like
// metrics where it has none.
HFONT CreateWindowFont(int height, bool bold);

// The extent of a one-line text in a font, as a label sizes itself.
SIZE TextExtent(HFONT font, const std::wstring &text);

} // namespace kvarnel
