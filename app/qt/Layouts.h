#pragma once

// Geometry rules of the picture view and the glyph button, apart from any
// widget so that they can be checked on their own.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kvarnel {

// Where a picture of the given size is drawn in a view with Center and
// Proportional set: shrunk (never enlarged) to fit, keeping its aspect
// ratio, each side truncated, then centred.
//
//   PictureRect({300, 240}, {233, 208}) == QRect(0, 11, 233, 186)
//   PictureRect({100, 50}, {233, 208})  == QRect(66, 79, 100, 50)
QRect PictureRect(QSize picture, QSize view);

struct GlyphAndCaption {
    QPoint glyph; // top-left, relative to the content area
    QPoint caption; // top-left of the caption's measured box
};

// The glyph to the left of the caption, `spacing` apart (none without a
// caption), the pair centred in the content area:
//   margin = (W - (glyph width + spacing + caption width) + 1) div 2
//   tops   = (H - height + 1) div 2 for each
GlyphAndCaption PlaceGlyphAndCaption(QSize content, QSize glyph, QSize caption, int spacing);

} // namespace kvarnel
