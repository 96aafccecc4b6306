#include "table/CalcPluginStarter.h"
#include "table/PlatformSpreadsheet.h"
#include "table/YieldTableLauncher.h"

std::unique_ptr<SpreadsheetStarter> MakePlatformSpreadsheetStarter()
{
    return std::make_unique<CalcPluginStarter>();
}

// LibreOffice needs nothing set up in the program itself.
void InitializeYieldTableLauncher()
{
}

void FinalizeYieldTableLauncher()
{
}
