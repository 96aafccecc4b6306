// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/PlatformSpreadsheet.h"
#include "table/windows/ExcelAutomation.h"

namespace kvarnel {

namespace {
// Set once at start-up, before the window exists.
bool gAutomationInitialized = false;
} // namespace

std::unique_ptr<SpreadsheetStarter> MakePlatformSpreadsheetStarter()
{
    return MakeExcelStarter();
}

// The main thread's single-threaded apartment; a failure is not reported,
// and then the table button says it cannot start the application.
void InitializeYieldTableLauncher()
{
    gAutomationInitialized = InitializeAutomation();
}

void FinalizeYieldTableLauncher()
{
    if (gAutomationInitialized)
        FinalizeAutomation();
    gAutomationInitialized = false;
}

} // namespace kvarnel
