// SPDX-License-Identifier: GPL-3.0-or-later
// Run under Russian settings (the user's and the system's locale Russian,
// code page 1251), with the thread's locale set to English (United States),
// whose code page is 1252: the member names are looked up in the thread's
// locale, and the path reaches "Open" as it is, in neither code page.

#include "EnteredFolder.h"
#include "StandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The calling thread's locale for the life of the guard.
class ThreadLocale {
public:
    explicit ThreadLocale(LCID locale)
        : previous_(GetThreadLocale())
    {
        set_ = SetThreadLocale(locale) != FALSE;
    }
    ~ThreadLocale() { SetThreadLocale(previous_); }
    ThreadLocale(const ThreadLocale &) = delete;
    ThreadLocale &operator=(const ThreadLocale &) = delete;

    bool set() const { return set_; }

private:
    LCID previous_;
    bool set_ = false;
};

TEST(ThreadLocale, NamesTheLookupsAndLeavesThePathAsItIs)
{
    ASSERT_EQ(GetACP(), 1251u) << "the test needs Russian settings (LC_ALL=ru_RU.UTF-8)";
    ASSERT_EQ(GetUserDefaultLCID(), 0x419u);
    const EnteredFolder folder(L"Кварнел");
    ASSERT_TRUE(folder.entered());
    const ThreadLocale english(0x409);
    ASSERT_TRUE(english.set());
    ASSERT_EQ(GetThreadLocale(), 0x409u);

    StandIn server;
    const StandIn::Press press = server.press(StandInWorking());
    EXPECT_EQ(press.error, u"");

    std::vector<std::wstring> lookups;
    for (const std::wstring &call : server.calls())
        if (call.find(L" GetIDsOfNames ") != std::wstring::npos)
            lookups.push_back(call);
    EXPECT_EQ(lookups,
        (std::vector<std::wstring> { L"application GetIDsOfNames WorkBooks IID_NULL lcid=409",
            L"workbooks GetIDsOfNames Open IID_NULL lcid=409",
            L"application GetIDsOfNames visible IID_NULL lcid=409" }));

    // Neither the system's code page nor the thread's touches it: read as
    // 8-bit text and converted in the thread's code page, "Кварнел" would
    // have become "Êâàðíåë".
    EXPECT_EQ(server.openCall(), ExpectedOpenCall(folder.path() + L"\\tv_z.xls"));
}

} // namespace
