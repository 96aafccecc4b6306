// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/RunningMutex.h"

namespace kvarnel {

RunningMutex::RunningMutex()
    // Not owned: it is looked for by its name, never waited on.
    : mutex_(CreateMutexW(nullptr, FALSE, kRunningMutexName))
{
}

RunningMutex::~RunningMutex()
{
    if (mutex_)
        CloseHandle(mutex_);
}

} // namespace kvarnel
