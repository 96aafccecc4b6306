// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace kvarnel {

// What stands in for the spreadsheet application's automation server: one
// started application, held for one press of the table button. No Qt, so
// that the same flow drives LibreOffice and Microsoft Excel.
class SpreadsheetApplication {
public:
    virtual ~SpreadsheetApplication() = default;

    // Opens the workbook at `path`, 8-bit text as the platform gives the
    // current directory (the ANSI code page on Windows, the file-name
    // encoding elsewhere); throws kvarnel::Exception with a description a
    // person can read when it cannot.
    virtual void openWorkbook(const std::string &path) = 0;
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
