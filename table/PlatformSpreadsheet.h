// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/SpreadsheetApplication.h"

#include <memory>

namespace kvarnel {

// The platform's spreadsheet application: LibreOffice Calc through its
// plug-in on Linux (table/libreoffice/), Microsoft Excel through COM
// automation on Windows (table/windows/).
std::unique_ptr<SpreadsheetStarter> MakePlatformSpreadsheetStarter();

// Start-up and shutdown of what the launcher needs of the platform: on
// Windows the automation runtime of the main thread, on Linux nothing.
void InitializeYieldTableLauncher();
void FinalizeYieldTableLauncher();

} // namespace kvarnel
