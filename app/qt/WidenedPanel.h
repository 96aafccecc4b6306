#pragma once

#include <QImage>

namespace kvarnel {

// Fusion shades the panels of fields and buttons from top to bottom only
// and rounds their corners within a few pixels of each side, so every
// column between the corners is the same. Such a panel is drawn at a
// narrow width and widened by repeating its middle column, which gives the
// pixels of the panel drawn at the full width for a fraction of the
// rasterising.

// Columns kept from each side of the narrow panel: the corners and their
// antialiasing lie well within them.
constexpr int kPanelSideWidth = 8;
constexpr int kNarrowPanelWidth = 2 * kPanelSideWidth + 1;

// `narrow` (kNarrowPanelWidth wide, 32 bits a pixel) `width` pixels wide:
// its sides, and its middle column repeated between them. For example a
// 17-pixel panel widened to 137 keeps columns 0-7 and 9-16 at 0-7 and
// 129-136, with column 8 in 8-128.
QImage WidenedPanel(const QImage &narrow, int width);

} // namespace kvarnel
