// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The processes of this machine as /proc shows them: who is whose parent,
// and which children of ours have ended without being reaped.

#include "support/ProcFiles.h"

#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

struct ProcessStatus {
    pid_t pid = 0;
    char state = '?'; // R, S, Z...
    pid_t parent = 0;
    pid_t group = 0;
    pid_t sid = 0; // as getsid() gives it
};

// Reads /proc/<pid>/stat; state '?' when the process is gone.
inline ProcessStatus ReadProcessStatus(pid_t pid)
{
    ProcessStatus status;
    status.pid = pid;
    const std::string text = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
    // "pid (command) state ppid ...": the command may hold spaces and ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return status;
    std::istringstream rest(text.substr(close + 1));
    rest >> status.state >> status.parent >> status.group >> status.sid;
    return status;
}

// The children of this process that have ended and wait to be reaped.
inline std::vector<pid_t> ZombieChildren()
{
    std::vector<pid_t> zombies;
    for (pid_t process : ProcessIds()) {
        const ProcessStatus status = ReadProcessStatus(process);
        if (status.parent == ::getpid() && status.state == 'Z')
            zombies.push_back(status.pid);
    }
    return zombies;
}
