// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mark of a running Kvarnel: a named mutex held for the program's
// lifetime, which the installer and the uninstaller look for, so that they
// neither replace nor remove a program that is running (Windows refuses to
// replace a running program's file, and an uninstaller would leave it
// behind while saying it had removed it).
//
// The name is in the logon's own namespace ("Local\"): the installation is
// the user's own (the user's Programs folder, the user's Uninstall key),
// so only this user's programs concern this user's setup; a name in the
// global namespace would let another user's Kvarnel, installed for that
// user, stop this one's setup.

#include <windows.h>

namespace kvarnel {

inline constexpr wchar_t kRunningMutexName[] = L"Local\\Kvarnel.Running";

// Holds the mutex from construction to destruction. Several programs may
// run at once: each holds its own handle to the one mutex, which lasts as
// long as any of them runs. A failure to make it is not reported: the
// program runs all the same.
class RunningMutex {
public:
    RunningMutex();
    ~RunningMutex();
    RunningMutex(const RunningMutex &) = delete;
    RunningMutex &operator=(const RunningMutex &) = delete;

private:
    HANDLE mutex_;
};

} // namespace kvarnel
