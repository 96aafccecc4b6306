// SPDX-License-Identifier: GPL-3.0-or-later
// Run under Russian settings (the ANSI code page 1251): a current directory
// with Cyrillic letters reaches "Open" with those letters intact.

#include "EnteredFolder.h"
#include "StandIn.h"

#include <gtest/gtest.h>

namespace {

TEST(CyrillicDirectory, ReachesOpenUnchanged)
{
    ASSERT_EQ(GetACP(), 1251u) << "the test needs Russian settings (LC_ALL=ru_RU.UTF-8)";
    const EnteredFolder folder(L"Кварнел Ёжик");
    ASSERT_TRUE(folder.entered());

    StandIn server;
    const StandIn::Press press = server.press(StandInWorking());

    EXPECT_EQ(press.error, u"");
    EXPECT_EQ(server.openCall(), ExpectedOpenCall(folder.path() + L"\\tv_z.xls"));
    EXPECT_EQ(server.liveObjects(), 0);
}

} // namespace
