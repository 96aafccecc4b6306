// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads a file of /proc whole. A process can end while it is being read, and
// then the file reads as empty (std::ifstream would throw from inside the
// standard library there).

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// The ids of the processes that run now.
inline std::vector<pid_t> ProcessIds()
{
    std::vector<pid_t> ids;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return ids;
    while (const dirent *entry = ::readdir(proc)) {
        const std::string name = entry->d_name;
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            ids.push_back(static_cast<pid_t>(std::stol(name)));
    }
    ::closedir(proc);
    return ids;
}

inline std::string ReadProcFile(const std::string &path)
{
    std::string text;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(file);
    return text;
}
