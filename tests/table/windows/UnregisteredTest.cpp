// SPDX-License-Identifier: GPL-3.0-or-later
// Run in a wine prefix where nothing is registered as "Excel.Application".

#include "StandIn.h"

#include <gtest/gtest.h>

namespace {

TEST(NoSpreadsheetApplication, IsSaidOnceAndNothingElseHappens)
{
    StandIn server(/*registered=*/false);
    const StandIn::Press press = server.press(StandInWorking());
    EXPECT_EQ(press.messages, std::vector<std::u16string> { u"Не удается запустить MS Excel!" });
    EXPECT_EQ(press.error, u"") << "no second dialog";
    EXPECT_TRUE(server.events().empty()) << "the stand-in, not registered, was never asked";
    // A second press asks again, and says so again.
    EXPECT_EQ(server.pressAgain().messages.size(), 1u);
}

} // namespace
