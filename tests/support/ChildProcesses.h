#pragma once

// The processes of this machine as /proc shows them: who is whose parent,
// and which children of ours have ended without being reaped.

#include <filesystem>
#include <fstream>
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
    pid_t session = 0;
};

// Reads /proc/<pid>/stat; state '?' when the process is gone.
inline ProcessStatus ReadProcessStatus(pid_t pid)
{
    ProcessStatus status;
    status.pid = pid;
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // "pid (command) state ppid ...": the command may hold spaces and ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return status;
    std::istringstream rest(text.substr(close + 1));
    rest >> status.state >> status.parent >> status.group >> status.session;
    return status;
}

// The children of this process that have ended and wait to be reaped.
inline std::vector<pid_t> ZombieChildren()
{
    std::vector<pid_t> zombies;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const ProcessStatus status = ReadProcessStatus(std::stoi(name));
        if (status.parent == ::getpid() && status.state == 'Z')
            zombies.push_back(status.pid);
    }
    return zombies;
}
