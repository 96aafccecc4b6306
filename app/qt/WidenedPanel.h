// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QPainter;
class QPoint;

namespace kvarnel {

// Fusion shades the panels of fields and buttons from top to bottom only
// and rounds their corners within a few pixels of each side, so every
// column between the corners is the same. Such a panel is drawn once at a
// narrow width and put in place widened by repeating its middle column,
// which gives the pixels of the panel drawn at the full width for a
// fraction of the rasterising, and keeps only the narrow one.

// Columns kept from each side of the narrow panel: the corners and their
// antialiasing lie well within them.
constexpr int kPanelSideWidth = 8;
constexpr int kNarrowPanelWidth = 2 * kPanelSideWidth + 1;

// Draws `narrow` (kNarrowPanelWidth wide) `width` pixels wide at `topLeft`,
// with the painter's composition mode, one image pixel per device pixel.
// For example, widened to 137 a panel has its columns 0-7 at 0-7, column 8
// at 8-128 and columns 9-16 at 129-136.
void DrawWidenedPanel(QPainter &painter, const QPoint &topLeft, int width, const QImage &narrow);

} // namespace kvarnel
