// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder of the test's own under /tmp, removed with all it holds when the
// guard goes. An empty path() means it could not be made.
//
//   TemporaryFolder home("kvarnel home ");
//   Write(home.path() / "Документы/tv_z.xls", "...");

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string &prefix)
    {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};
