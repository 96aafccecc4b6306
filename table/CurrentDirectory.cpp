// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/CurrentDirectory.h"

#include "numbers/Failures.h"
#include "numbers/Utf.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>
#include <vector>
#endif

namespace kvarnel {

namespace {

[[noreturn]] void ThrowUnreadable(const std::string &reason)
{
    throw Exception(FromUtf8("Не удалось узнать текущую папку: " + reason));
}

} // namespace

PathText CurrentDirectory()
{
#ifdef _WIN32
    // The platform's path limit and the terminator at first; a longer
    // directory is read whole instead of being cut, which would open another
    // folder's file. Too small a buffer is answered with the size needed,
    // terminator included, which grows again if the directory changes
    // between the two readings.
    std::wstring buffer(MAX_PATH + 1, L'\0');
    DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    while (length >= buffer.size()) {
        buffer.assign(length, L'\0');
        length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (length == 0)
        ThrowUnreadable("ошибка " + std::to_string(GetLastError()));
    buffer.resize(length);
    return buffer;
#else
    std::vector<char> buffer(PATH_MAX + 1);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            ThrowUnreadable(std::strerror(errno));
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
#endif
}

} // namespace kvarnel
