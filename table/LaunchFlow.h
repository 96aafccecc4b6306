// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table button's work without a window toolkit: start the spreadsheet
// application, open the workbook of the current directory, make the
// application visible. The window shows the one message and the busy
// pointer through the callbacks.

#include "table/PathText.h"

#include <functional>
#include <string>

namespace kvarnel {

class SpreadsheetStarter;

// The workbook's file name, opened from the current directory.
inline constexpr char kWorkbookFileName[] = "tv_z.xls";

// The one message, shown when the application cannot be started.
inline constexpr char16_t kCannotStartMessage[] = u"Не удается запустить MS Excel!";

// How the launcher talks to the user; `beginBusy` and `endBusy` may be empty.
struct LaunchFeedback {
    std::function<void(const std::u16string &)> showMessage; // modal, returns once closed
    std::function<void()> beginBusy;
    std::function<void()> endBusy;
};

// One press, in this order: start the application; if it cannot be started,
// show kCannotStartMessage once and do nothing more; otherwise read the
// current directory (`currentDirectory`, which may throw), open
// WorkbookPath of it and make the application visible. A failure
// after the start is thrown on as it came (a kvarnel::Exception for the
// standard error dialog), the application is then not made visible, and the
// application object is released before it leaves. Nothing is kept between
// presses, and nothing is ever closed, saved or quit.
void RunLaunchFlow(SpreadsheetStarter &starter, const std::function<PathText()> &currentDirectory,
    const LaunchFeedback &feedback);

// The workbook's path: the directory and the file name joined by plain
// concatenation with the platform's separator, so a root directory gives two.
//   Windows: "C:\Spirits" -> "C:\Spirits\tv_z.xls"     "C:\" -> "C:\\tv_z.xls"
//   Linux:   "/home/u"    -> "/home/u/tv_z.xls"        "/"   -> "//tv_z.xls"
PathText WorkbookPath(const PathText &currentDirectory);

} // namespace kvarnel
