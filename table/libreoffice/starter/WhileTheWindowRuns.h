// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace kvarnel {

// Runs `work` on a thread of its own while the window's event loop goes on
// (the window repaints, the user may type and calculate meanwhile), and
// returns once `work` has ended, throwing on what it threw.
//
// When the program is asked to quit meanwhile (the window was closed), the
// process ends there and then with status 0, as a closed window ends it:
// nothing waits for `work`, which may be blocked in a call to an office
// that does not answer. What the press leaves in the office, its watcher
// finishes alone.
void RunWhileTheWindowRuns(const std::function<void()> &work);

} // namespace kvarnel
