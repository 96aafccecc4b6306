// Run under Russian settings (the ANSI code page 1251): a current directory
// with Cyrillic letters reaches "Open" with those letters intact.

#include "StandIn.h"

#include <gtest/gtest.h>

namespace {

TEST(CyrillicDirectory, ReachesOpenUnchanged)
{
    ASSERT_EQ(GetACP(), 1251u) << "the test needs Russian settings (LC_ALL=ru_RU.UTF-8)";
    wchar_t temporary[MAX_PATH + 1];
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temporary), 0u);
    const std::wstring folder = std::wstring(temporary) + L"Кварнел Ёжик";
    CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t previous[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));

    StandIn server;
    const StandIn::Press press = server.press(StandInWorking());
    SetCurrentDirectoryW(previous);
    RemoveDirectoryW(folder.c_str());

    EXPECT_EQ(press.error, u"");
    const std::wstring path = folder + L"\\tv_z.xls";
    const std::vector<std::wstring> calls = server.calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[4], ExpectedOpenCall(path));
    EXPECT_EQ(server.liveObjects(), 0);
}

} // namespace
