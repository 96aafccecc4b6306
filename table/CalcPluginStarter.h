#pragma once

#include "table/SpreadsheetApplication.h"
#include "table/libreoffice/StartOptions.h"

#include <QLoggingCategory>
#include <QString>

// Why the spreadsheet application could not be started, for a user who runs
// the program from a terminal: the window only says that it cannot be.
Q_DECLARE_LOGGING_CATEGORY(lcSpreadsheet)

// Starts LibreOffice Calc through the plug-in module libkvarnel_calc.so,
// loaded at the first start from the program's own folder. Without the
// plug-in or the office, nothing can be started.
class CalcPluginStarter : public SpreadsheetStarter {
public:
    struct Options {
        QString pluginPath; // empty: beside the program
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
