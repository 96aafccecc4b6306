#pragma once

#include <QString>

#include <functional>

class SpreadsheetStarter;

// The workbook's file name, opened from the current directory.
inline constexpr char kWorkbookFileName[] = "tv_z.xls";

// Opens the yield-and-cost workbook of the current directory in the
// spreadsheet application, in this order: start the application, open the
// workbook, make the application visible. When the application cannot be
// started, says so once ("Не удается запустить MS Excel!") and does nothing
// more; a later failure is thrown as a kvarnel::Exception for the standard
// error dialog, and the application is then not made visible. Nothing is
// kept between presses, and nothing is ever closed, saved or quit.
void YieldTableLauncher();

// The same with its surroundings given: the starter, the current
// directory, and how the one message is shown.
void LaunchYieldTable(SpreadsheetStarter &starter, const QString &currentDirectory,
    const std::function<void(const QString &)> &showMessage);

// The workbook's path: the directory and the file name joined by plain
// concatenation with the separator, so a root directory gives two.
//   "/home/u"  -> "/home/u/tv_z.xls"      "/" -> "//tv_z.xls"
QString WorkbookPath(const QString &currentDirectory);

// The current directory as the process has it, not tidied.
QString CurrentDirectory();

// Shows the launcher's simple message: no icon, one OK, the application
// title as caption, centred on the screen.
void ShowLauncherMessage(const QString &text);

// Start-up and shutdown of what the launcher needs of the platform: on
// Linux nothing.
void InitializeYieldTableLauncher();
void FinalizeYieldTableLauncher();
