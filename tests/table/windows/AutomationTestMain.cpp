// SPDX-License-Identifier: GPL-3.0-or-later
// The automation tests run in the main thread's single-threaded apartment,
// as the program's table button does.

#include "table/windows/ExcelAutomation.h"

#include <gtest/gtest.h>

using namespace kvarnel;

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!InitializeAutomation())
        return 2;
    const int status = RUN_ALL_TESTS();
    FinalizeAutomation();
    return status;
}
