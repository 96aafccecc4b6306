// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace kvarnel {

// The table button's glyph, the bitmap resource GLYPH (20 x 23, 24-bit
// colour); its bottom-left pixel's colour is transparent.
HBITMAP LoadGlyph();

// Draws the owner-drawn glyph button: its face, the glyph to the left of
// the caption, 4 pixels apart, the pair centred (app/Placement.h), the
// caption one line in the button's font and `captionColour`, and the focus
// rectangle while it has the focus.
void DrawGlyphButton(const DRAWITEMSTRUCT &item, HBITMAP glyph, COLORREF captionColour);

} // namespace kvarnel
