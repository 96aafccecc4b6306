// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnel {

// Geometry rules of the picture view and the glyph button, in plain
// integers, so that both front ends place them alike and they can be
// checked on their own.

struct PlainSize {
    int width;
    int height;
};

struct PlainPoint {
    int x;
    int y;
};

struct PlainRect {
    int left;
    int top;
    int width;
    int height;
};

// Where a picture of the given size is drawn in a view with Center and
// Proportional set: shrunk (never enlarged) to fit, keeping its aspect
// ratio, each side truncated, then centred.
//
//   PlacePicture({300, 240}, {233, 208}) -> {0, 11, 233, 186}
//   PlacePicture({100, 50}, {233, 208})  -> {66, 79, 100, 50}
PlainRect PlacePicture(PlainSize picture, PlainSize view);

struct GlyphAndCaptionPlaces {
    PlainPoint glyph; // top-left, relative to the content area
    PlainPoint caption; // top-left of the caption's measured box
};

// The glyph to the left of the caption, `spacing` apart (none without a
// caption), the pair centred in the content area:
//   margin = (W - (glyph width + spacing + caption width) + 1) div 2
//   tops   = (H - height + 1) div 2 for each
GlyphAndCaptionPlaces PlaceGlyphBesideCaption(
    PlainSize content, PlainSize glyph, PlainSize caption, int spacing);

} // namespace kvarnel
