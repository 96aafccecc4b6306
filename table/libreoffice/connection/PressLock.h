// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One workbook, however many presses and programs: the look for an open
// copy of the workbook and its load are one step for all presses of the
// user's office. Each press takes this lock before it looks for the office and holds it
// until the workbook it found or loaded is shown (or the press ends); a
// press of another program meanwhile waits, and then finds the workbook.
//
// The lock is an flock(2) on a file of the user's own, named after the
// office's pipe: in $XDG_RUNTIME_DIR where that is the user's private
// folder, else in /tmp. The system drops it when its holder exits, however
// it ends.

#include <chrono>
#include <stdexcept>
#include <string>

namespace kvarnel::office {

class PressLock {
public:
    // Takes the lock of the office on `pipe`, waiting no longer than
    // `deadline`. Throws std::runtime_error, whose text says why, when the
    // lock cannot be had by then or its file is not the user's own.
    PressLock(const std::string &pipe, std::chrono::steady_clock::time_point deadline);
    ~PressLock();
    PressLock(const PressLock &) = delete;
    PressLock &operator=(const PressLock &) = delete;

    // The file for the office on `pipe`.
    static std::string PathFor(const std::string &pipe);

private:
    int descriptor_ = -1;
};

} // namespace kvarnel::office
