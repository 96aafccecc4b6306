// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The processes whose command line names `marker` (a test's own office
// profile folder), and ending them, so that no office a test started
// outlives it.

#include "support/ProcFiles.h"

#include <csignal>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

inline std::vector<pid_t> ProcessesNaming(const std::string &marker)
{
    std::vector<pid_t> found;
    for (pid_t process : ProcessIds()) {
        const std::string text = ReadProcFile("/proc/" + std::to_string(process) + "/cmdline");
        if (text.find(marker) != std::string::npos)
            found.push_back(process);
    }
    return found;
}

// What those processes are doing, for a test that failed waiting on them:
// each one's state and where in the kernel it waits.
inline std::string DescribeProcessesNaming(const std::string &marker)
{
    std::string text;
    for (pid_t process : ProcessesNaming(marker)) {
        const std::string folder = "/proc/" + std::to_string(process);
        std::string command = ReadProcFile(folder + "/cmdline");
        for (char &c : command)
            if (c == '\0')
                c = ' ';
        const std::string stat = ReadProcFile(folder + "/stat");
        text += std::to_string(process) + " " + command + "\n  " + stat.substr(0, 60)
            + "\n  waits in " + ReadProcFile(folder + "/wchan") + "\n";
    }
    return text.empty() ? "no process names the test's folder" : text;
}

// Whether, within `milliseconds`, no process names `marker` any more.
inline bool NoProcessNamesWithin(const std::string &marker, int milliseconds)
{
    for (int waited = 0; !ProcessesNaming(marker).empty(); waited += 20) {
        if (waited >= milliseconds)
            return false;
        ::usleep(20 * 1000);
    }
    return true;
}

inline void KillProcessesNaming(const std::string &marker)
{
    for (pid_t process : ProcessesNaming(marker))
        ::kill(process, SIGKILL);
}
