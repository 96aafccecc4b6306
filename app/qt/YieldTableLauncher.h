// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt front end's table button (app/YieldTableLauncher.h), with the parts
// that its tests drive on their own.

#include "app/YieldTableLauncher.h"
#include "table/PathText.h"

#include <QString>

#include <functional>
#include <string>

namespace kvarnel {

class SpreadsheetStarter;

// Here a press of YieldTableLauncher() while an earlier one is still at work
// (the office starts while the window goes on) does nothing.

// One press with its surroundings given: the starter, the current
// directory (as CurrentDirectory() gives it), and how the one message is
// shown.
void LaunchYieldTable(SpreadsheetStarter &starter, const PathText &currentDirectory,
    const std::function<void(const QString &)> &showMessage);

// Shows the launcher's simple message: no icon, one OK, the application
// title as caption, centred on the screen.
void ShowLauncherMessage(const QString &text);

} // namespace kvarnel
