// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder made for one test, with the folders on its way, and made the
// process's current directory; at the end the previous current directory
// comes back and the folders made go.

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

class EnteredFolder {
public:
    // `below` is made in the temporary folder; `entered()` says whether all
    // went well.
    explicit EnteredFolder(const std::wstring &below)
        : previous_(std::filesystem::current_path())
    {
        wchar_t temporary[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
        path_ = std::wstring(temporary, length) + below;
        top_ = std::wstring(temporary, length) + below.substr(0, below.find(L'\\'));
        std::error_code error;
        std::filesystem::create_directories(path_, error);
        if (!error)
            std::filesystem::current_path(path_, error);
        entered_ = !error;
    }
    ~EnteredFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(top_, ignored);
    }
    EnteredFolder(const EnteredFolder &) = delete;
    EnteredFolder &operator=(const EnteredFolder &) = delete;

    bool entered() const { return entered_; }
    // The folder's full path, as the platform names it.
    const std::wstring &path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::wstring path_;
    std::wstring top_;
    bool entered_ = false;
};
