// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/LaunchFlow.h"

#include <memory>
#include <string>

namespace kvarnel {

// What stands in for the spreadsheet application's automation server: one
// started application, held for one press of the table button. No Qt, so
// that the same flow drives LibreOffice and Microsoft Excel.
class SpreadsheetApplication {
public:
    virtual ~SpreadsheetApplication() = default;

    // Opens the workbook at `path`, as the platform gives the current
    // directory (UTF-16 on Windows, the file name's bytes elsewhere); throws
    // kvarnel::Exception with a description a person can read when it
    // cannot.
    virtual void openWorkbook(const PathText &path) = 0;
    // Shows the application with the workbook; throws on failure.
    virtual void makeVisible() = 0;
};

// Starts the spreadsheet application.
class SpreadsheetStarter {
public:
    virtual ~SpreadsheetStarter() = default;

    // The started application, or null when it cannot be started, for
    // whatever reason.
    virtual std::unique_ptr<SpreadsheetApplication> start() = 0;
};

} // namespace kvarnel
