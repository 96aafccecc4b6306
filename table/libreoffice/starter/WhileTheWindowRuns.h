// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace kvarnel {

// Runs `work` on a thread of its own while the window's event loop goes on
// (the window repaints, the user may type and calculate meanwhile), and
// returns once `work` has ended, throwing on what it threw. When the
// program is asked to quit meanwhile, it waits for `work` without the loop.
void RunWhileTheWindowRuns(const std::function<void()> &work);

} // namespace kvarnel
