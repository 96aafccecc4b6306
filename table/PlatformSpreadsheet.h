#pragma once

#include "table/SpreadsheetApplication.h"

#include <memory>

// The platform's spreadsheet application: LibreOffice Calc through its
// plug-in on Linux, Microsoft Excel through COM automation on Windows.
std::unique_ptr<SpreadsheetStarter> MakePlatformSpreadsheetStarter();
