#pragma once

#include <QString>

#include <functional>
#include <string>

namespace kvarnel {

class SpreadsheetStarter;

// Opens the yield-and-cost workbook of the current directory in the
// spreadsheet application (RunLaunchFlow of table/LaunchFlow.h), with the
// busy pointer meanwhile and the one message in the launcher's dialog. A
// press while an earlier one is still at work does nothing.
void YieldTableLauncher();

// The same with its surroundings given: the starter, the current
// directory (8-bit, as CurrentDirectory() gives it), and how the one
// message is shown.
void LaunchYieldTable(SpreadsheetStarter &starter, const std::string &currentDirectory,
    const std::function<void(const QString &)> &showMessage);

// Shows the launcher's simple message: no icon, one OK, the application
// title as caption, centred on the screen.
void ShowLauncherMessage(const QString &text);

} // namespace kvarnel
