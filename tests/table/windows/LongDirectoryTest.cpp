// SPDX-License-Identifier: GPL-3.0-or-later
// Run under Japanese settings (the ANSI code page 932, two bytes for each
// kanji): a current directory of fewer than 260 characters whose ANSI text
// is longer than 260 bytes reaches "Open" whole.

#include "EnteredFolder.h"
#include "StandIn.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

TEST(LongDirectory, ReachesOpenWhole)
{
    ASSERT_EQ(GetACP(), 932u) << "the test needs Japanese settings (LC_ALL=ja_JP.UTF-8)";
    // Three folders of 50 kanji each (a file name on the Linux side holds
    // 255 bytes, three for each kanji).
    std::wstring below;
    for (const wchar_t kanji : { L'酒', L'水', L'泉' })
        below += (below.empty() ? L"" : L"\\") + std::wstring(50, kanji);
    const EnteredFolder folder(below);
    ASSERT_TRUE(folder.entered());
    char ansi[1024];
    const DWORD length = GetCurrentDirectoryA(sizeof ansi, ansi);
    ASSERT_GT(length, 261u) << "longer than the platform's path limit and its terminator";
    ASSERT_LT(folder.path().size(), 260u);

    StandIn server;
    const StandIn::Press press = server.press(StandInWorking());
    EXPECT_EQ(press.error, u"");
    EXPECT_EQ(server.openCall(), ExpectedOpenCall(folder.path() + L"\\tv_z.xls"));
}

} // namespace
