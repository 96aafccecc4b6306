// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/PlatformSpreadsheet.h"
#include "table/libreoffice/starter/CalcPluginStarter.h"

namespace kvarnel {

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

} // namespace kvarnel
