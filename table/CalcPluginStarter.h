#pragma once

#include "SpreadsheetApplication.h"

#include <QString>

// Starts LibreOffice Calc through the plug-in module libkvarnel_calc.so,
// loaded at the first start from the program's own folder. Without the
// plug-in or the office, nothing can be started.
class CalcPluginStarter : public SpreadsheetStarter {
public:
    struct Options {
        QString pluginPath; // empty: beside the program
        QString officeProgram; // empty: found as LibreOffice finds itself
        QString profileUrl; // empty: the user's own profile
        QString pipeName; // empty: one per user
        int connectSeconds = 60;
        bool headless = false; // the office runs without a display
    };

    CalcPluginStarter() = default;
    explicit CalcPluginStarter(Options options);

    std::unique_ptr<SpreadsheetApplication> start() override;

    // Why the last start failed, for the tests; the user is only told that
    // the application cannot be started.
    const QString &lastFailure() const { return lastFailure_; }

private:
    Options options_;
    QString lastFailure_;
};
