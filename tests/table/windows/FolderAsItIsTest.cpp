// SPDX-License-Identifier: GPL-3.0-or-later
// Run under the settings whose ANSI code page KVARNEL_ANSI_CODE_PAGE names
// (1252 Western, 1251 Russian, 932 Japanese): a current directory whose
// name that code page cannot hold, or whose path is longer than the
// platform's path limit, reaches "Open" exactly, character for character.

#include "EnteredFolder.h"
#include "StandIn.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// Whether the ANSI code page holds every character of `text`.
bool AnsiCodePageHolds(const std::wstring &text)
{
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
        static_cast<int>(text.size()), nullptr, 0, nullptr, &lost);
    return size > 0 && !lost;
}

struct FolderName {
    const char *what;
    const wchar_t *name;
};
const FolderName kFolderNames[] = {
    // The installer's own folder in Documents.
    { "Cyrillic", L"Кварнел Ёжик" },
    { "Chinese and Japanese", L"焼酎と白酒 蒸留" },
    { "Greek and a Western accent", L"Απόσταξη Café" },
    { "beyond the Basic Multilingual Plane (a surrogate pair)", L"Бутыль 🍶 酒" },
};

class FolderAsItIs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), static_cast<UINT>(KVARNEL_ANSI_CODE_PAGE))
            << "the test needs the settings of code page " << KVARNEL_ANSI_CODE_PAGE;
    }

    // Presses in the current directory and expects `directory` + "\tv_z.xls"
    // at "Open", as it is.
    void expectOpenedExactly(const std::wstring &directory)
    {
        const StandIn::Press press = server.press(StandInWorking());
        EXPECT_EQ(press.error, u"");
        EXPECT_EQ(server.openCall(), ExpectedOpenCall(directory + L"\\tv_z.xls"));
        EXPECT_EQ(server.liveObjects(), 0);
    }

    StandIn server;
};

TEST_F(FolderAsItIs, ANameTheAnsiCodePageCannotHoldReachesOpenExactly)
{
    int lossy = 0;
    for (const FolderName &folderName : kFolderNames) {
        SCOPED_TRACE(folderName.what);
        const EnteredFolder folder(folderName.name);
        ASSERT_TRUE(folder.entered());
        if (!AnsiCodePageHolds(folderName.name))
            ++lossy;
        expectOpenedExactly(folder.path());
    }
    // Each code page lacks some of the names, so the test is not vacuous:
    // 1252 the Cyrillic, 1251 the Chinese, 932 the accent and the bottle.
    EXPECT_GE(lossy, 2) << "code page " << GetACP();
}

TEST_F(FolderAsItIs, APathLongerThanThePlatformsLimitReachesOpenWhole)
{
    // Folders of 60 characters each (a Linux file name holds 255 bytes, two
    // for each Cyrillic letter), nested deeper than the platform's limit.
    std::wstring deep;
    for (const wchar_t letter : { L'к', L'в', L'а', L'р', L'н' })
        deep += (deep.empty() ? L"" : L"\\") + std::wstring(59, letter) + L'酒';
    // In the temporary folder, where EnteredFolder makes them.
    wchar_t temporary[MAX_PATH + 1];
    const std::size_t temporaryLength = GetTempPathW(MAX_PATH + 1, temporary);
    // The longest current directory the platform takes without long paths
    // (its limit less the trailing separator and the terminator), whose
    // workbook's path is longer than the limit; and one longer than the limit
    // itself, which wine takes as Windows does with long paths, read with a
    // grown buffer.
    std::wstring longest = deep.substr(0, MAX_PATH - 2 - temporaryLength);
    while (longest.back() == L'\\')
        longest.pop_back();
    for (const std::wstring &below : { longest, deep }) {
        const EnteredFolder folder(below);
        SCOPED_TRACE(testing::Message() << folder.path().size() << " characters");
        ASSERT_TRUE(folder.entered());
        ASSERT_GT(folder.path().size() + std::wcslen(L"\\tv_z.xls"), 260u);
        expectOpenedExactly(folder.path());
    }
    ASSERT_GT(temporaryLength + deep.size(), 261u) << "longer than the first buffer";
}

} // namespace
