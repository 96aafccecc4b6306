// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's scaling to the screen: at a resolution other than 96 pixels
// per inch the window font's height becomes -11 x resolution / 96; when
// the text height of "0" in that font is then not 13 pixels, every edge,
// the client size and the point size of every font of a control's own are
// multiplied by r = (text height / 13) and rounded. The resolution counts
// once, through r: a font of a control's own keeps its ratio to the window
// font at every resolution.
//   at 144 pixels per inch: the window font -17 (text height 21, r = 21/13);
//   a heading's 10 points become 16, so -21 (16 points at 96 pixels per inch)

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
    // size, that multiplied by the ratio, as a height at 96 pixels per inch.
    int ownFontHeight(int heightAt96) const;
};

// The scale at `resolution` pixels per inch, for the window font whose
// height at 96 pixels per inch is `fontHeightAt96`.
FormScale MeasureFormScale(int fontHeightAt96, int resolution);

// The window's face. The system's MS Sans Serif is a bitmap font in a few
// sizes, and under a Western system code page one without Cyrillic, so the
// window asks for "MS Shell Dlg" with the Cyrillic character set: Windows
// gives Microsoft Sans Serif, the outline face of MS Sans Serif's metrics,
// wine its Tahoma; both have Cyrillic, a bold and every size, and a text
// height of 13 at -11.
HFONT CreateWindowFont(int height, bool bold);

// The extent of a one-line text in a font, as a label sizes itself.
SIZE TextExtent(HFONT font, const std::wstring &text);

} // namespace kvarnel
