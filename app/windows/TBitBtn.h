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
// rectangle while it has the focus. With a visual style the face is the
// style's push button in the button's state (normal, hot under the mouse,
// pressed, defaulted while focused, disabled), as the other buttons are;
// without one, the classic raised face.
void DrawGlyphButton(const DRAWITEMSTRUCT &item, HBITMAP glyph, COLORREF captionColour);

// Has the button redrawn as the mouse enters and leaves it, for its hot look
// (an owner-drawn button is told of neither).
void TrackHotGlyphButton(HWND button);

} // namespace kvarnel
