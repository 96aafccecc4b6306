// SPDX-License-Identifier: GPL-3.0-or-later
// The table button in the running window where nothing is registered as
// "Excel.Application": the one message, once per press, and nothing after it.

#include "RunningProgram.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TableButton, SaysOncePerPressThatTheApplicationCannotStartWhereNoneIsRegistered)
{
    RunningProgram program;
    for (int press = 0; press < 2; ++press) {
        program.inputUntil(
            [&] { Click(program.control(L"BitBtn1")); }, [&] { return program.dialog(); });
        const HWND box = program.waitForDialog();
        ASSERT_NE(box, nullptr);
        const DialogContents contents = ContentsOf(box);
        EXPECT_EQ(contents.caption, L"kvarnel");
        EXPECT_EQ(contents.text, L"Не удается запустить MS Excel!");
        EXPECT_FALSE(contents.icon);
        EXPECT_EQ(contents.buttons, std::vector<int> { IDOK });
        EXPECT_FALSE(IsWindowEnabled(program.form()));
        // Owned by the window, so no second taskbar entry, and still in the
        // middle of the screen.
        EXPECT_EQ(GetWindow(box, GW_OWNER), program.form());
        EXPECT_EQ(program.taskbarWindows(), std::vector<HWND> { program.application() });
        RECT place {};
        GetWindowRect(box, &place);
        EXPECT_NEAR(place.left + place.right, GetSystemMetrics(SM_CXSCREEN), 1);
        EXPECT_NEAR(place.top + place.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
        // Escape closes it as OK does.
        PressKey(press == 0 ? VK_ESCAPE : VK_RETURN);
        ASSERT_TRUE(program.waitFor([&] { return !IsWindow(box); }));
        EXPECT_TRUE(
            program.waitFor([&] { return program.focus() == program.control(L"BitBtn1"); }));
        EXPECT_EQ(program.dialog(), nullptr) << "a second box";
    }
}

} // namespace
