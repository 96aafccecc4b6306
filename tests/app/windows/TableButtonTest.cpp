// SPDX-License-Identifier: GPL-3.0-or-later
// The table button in the running window, against the stand-in Excel
// registered in this prefix: the exact calls of each press, from the
// program's current directory.

#include "RunningProgram.h"
#include "StandIn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The lines the stand-in wrote in the program's process, without
// DllGetClassObject (which COM may call once or every time).
std::vector<std::wstring> LoggedCalls(const std::wstring &log)
{
    std::wstring text;
    if (FILE *file = _wfopen(log.c_str(), L"rb")) {
        wchar_t buffer[512];
        size_t read = 0;
        while ((read = std::fread(buffer, sizeof(wchar_t), 512, file)) > 0)
            text.append(buffer, read);
        std::fclose(file);
    }
    std::vector<std::wstring> calls;
    size_t start = 0;
    for (size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
        const std::wstring line = text.substr(start, end - start);
        if (line != L"DllGetClassObject")
            calls.push_back(line);
        start = end + 1;
    }
    return calls;
}

std::wstring TemporaryFolder(const wchar_t *name)
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    std::wstring folder = std::wstring(base) + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

TEST(TableButton, OpensTheWorkbookOfTheCurrentDirectoryThroughTheServer)
{
    StandIn server; // registered as "Excel.Application" in this prefix
    // A Cyrillic folder under Russian settings reaches the server intact.
    const std::wstring folder = TemporaryFolder(L"Кварнел таблица");
    const std::wstring log = folder + L"\\stand-in.log";
    DeleteFileW(log.c_str());
    ASSERT_TRUE(SetEnvironmentVariableW(L"KVARNEL_STAND_IN_LOG", log.c_str()));
    {
        RunningProgram program({}, folder);
        SetEnvironmentVariableW(L"KVARNEL_STAND_IN_LOG", nullptr);
        std::vector<std::wstring> expected = FullPress(folder + L"\\tv_z.xls");
        // Wine may lose an injected input on a loaded machine: one that
        // brings no first call of the press within the helper's wait is made
        // again. A press's first call comes well within it, so an input that
        // did arrive is never made twice (the exact count below would show it).
        EXPECT_TRUE(program.inputUntil([&] { Click(program.control(L"BitBtn1")); },
            [&] { return !LoggedCalls(log).empty(); }));
        EXPECT_TRUE(program.waitFor([&] { return LoggedCalls(log).size() >= expected.size(); }));
        EXPECT_EQ(LoggedCalls(log), expected);
        EXPECT_EQ(program.dialog(), nullptr);
        // Each press is a press of its own.
        const std::size_t first = LoggedCalls(log).size();
        EXPECT_TRUE(program.inputUntil(
            [] { PressKey(VK_SPACE); }, [&] { return LoggedCalls(log).size() > first; }));
        const std::vector<std::wstring> once = expected;
        expected.insert(expected.end(), once.begin(), once.end());
        EXPECT_TRUE(program.waitFor([&] { return LoggedCalls(log).size() >= expected.size(); }));
        EXPECT_EQ(LoggedCalls(log), expected);
    }
    DeleteFileW(log.c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace
