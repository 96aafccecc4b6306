#pragma once

// The processes whose command line names `marker` (a test's own office
// profile folder), and ending them, so that no office a test started
// outlives it.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/types.h>
#include <vector>

inline std::vector<pid_t> ProcessesNaming(const std::string &marker)
{
    std::vector<pid_t> found;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(cmdline)), {});
        if (text.find(marker) != std::string::npos)
            found.push_back(std::stoi(name));
    }
    return found;
}

inline void KillProcessesNaming(const std::string &marker)
{
    for (pid_t process : ProcessesNaming(marker))
        ::kill(process, SIGKILL);
}
