// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests start kvarnel.exe in the wine prefix they run in, on the
// X display that on-xvfb gives them.

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
