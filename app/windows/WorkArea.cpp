// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/WorkArea.h"

#include <algorithm>

namespace kvarnel {

POINT CornerInsideWorkArea(POINT corner, SIZE outer)
{
    const RECT wanted { corner.x, corner.y, corner.x + outer.cx, corner.y + outer.cy };
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor))
        return corner;
    const RECT &work = monitor.rcWork;
    POINT placed = corner;
    placed.x = std::max<LONG>(std::min<LONG>(placed.x, work.right - outer.cx), work.left);
    placed.y = std::max<LONG>(std::min<LONG>(placed.y, work.bottom - outer.cy), work.top);
    return placed;
}

} // namespace kvarnel
