// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Changes the working directory for the life of the guard and goes back to
// the one before, whatever the test did (a failed ASSERT included).

#include <filesystem>
#include <system_error>

class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard()
        : previous_(std::filesystem::current_path())
    {
    }
    ~CurrentDirectoryGuard()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    CurrentDirectoryGuard(const CurrentDirectoryGuard &) = delete;
    CurrentDirectoryGuard &operator=(const CurrentDirectoryGuard &) = delete;

    // False when the directory cannot be entered.
    bool enter(const std::filesystem::path &directory)
    {
        std::error_code error;
        std::filesystem::current_path(directory, error);
        return !error;
    }

private:
    std::filesystem::path previous_;
};
