// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace kvarnel {

// Where a window of outer size `outer` goes to stay inside the work area of
// its screen (the screen it mostly lies on at `corner`): at `corner`
// whenever it fits there, else moved left and up as little as fits, and to
// the work area's left or top edge when it is wider or taller than it.
//   a 1000 x 900 window at (421, 121) on a 1280 x 1024 work area -> (280, 121)
POINT CornerInsideWorkArea(POINT corner, SIZE outer);

} // namespace kvarnel
