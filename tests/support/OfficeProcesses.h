#pragma once

// Ends every process whose command line names `marker` (a test's own office
// profile folder), so that no office a test started outlives it.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline void KillProcessesNaming(const std::string &marker)
{
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(cmdline)), {});
        if (text.find(marker) != std::string::npos)
            ::kill(std::stoi(name), SIGKILL);
    }
}
