// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/SpreadsheetApplication.h"
#include "table/libreoffice/connection/StartOptions.h"

#include <QLoggingCategory>
#include <QString>

namespace kvarnel {

// Why the spreadsheet application could not be started, for a user who runs
// the program from a terminal: the window only says that it cannot be.
Q_DECLARE_LOGGING_CATEGORY(lcSpreadsheet)

// Where the plug-in of the program in `programFolder` is: in an installed
// tree, in the private folder relative to the program's (bin/kvarnel finds
// lib/kvarnel/libkvarnel_calc.so); in the build tree, beside the program.
// Neither there: the installed place, for the message.
QString FindCalcPlugin(const QString &programFolder);

// Starts LibreOffice Calc through the plug-in module libkvarnel_calc.so,
// loaded at the first start from the installation's private folder (or, in
// the build tree, from beside the program), once its file has passed the
// checks of PluginFile.h. Without the plug-in, with a
// plug-in of another version, or without the office, nothing can be started.
// The office is started, and every call made, on a thread of its own while
// the window goes on painting.
class CalcPluginStarter : public SpreadsheetStarter {
public:
    struct Options {
        QString pluginPath; // empty: found from the program's folder
        // The plug-in's SHA-256 in hexadecimal; empty: the one recorded
        // when the plug-in was built.
        std::string pluginDigest;
        kvarnel::office::StartOptions office;
    };

    CalcPluginStarter() = default;
    explicit CalcPluginStarter(Options options);

    std::unique_ptr<SpreadsheetApplication> start() override;

    // Why the last start failed; it also goes to lcSpreadsheet, and the
    // user is only told that the application cannot be started.
    const QString &lastFailure() const { return lastFailure_; }

private:
    std::unique_ptr<SpreadsheetApplication> startCalc();

    Options options_;
    QString lastFailure_;
};

} // namespace kvarnel
