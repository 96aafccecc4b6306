// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/YieldTableLauncher.h"

#include "numbers/dialogs/windows/MessageDialogs.h"
#include "table/CurrentDirectory.h"
#include "table/LaunchFlow.h"
#include "table/PlatformSpreadsheet.h"

#include <windows.h>

namespace kvarnel {

void YieldTableLauncher()
{
    const std::unique_ptr<SpreadsheetStarter> starter = MakePlatformSpreadsheetStarter();
    HCURSOR previous = nullptr;
    LaunchFeedback feedback;
    feedback.showMessage = [](const std::u16string &text) {
        RunModalMessageBox(std::wstring(text.begin(), text.end()), ApplicationTitle(), MB_OK,
            BoxPlace::ScreenCentre);
    };
    feedback.beginBusy = [&previous] { previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT)); };
    feedback.endBusy = [&previous] { SetCursor(previous); };
    // The current directory is read once the spreadsheet application exists.
    RunLaunchFlow(*starter, CurrentDirectory, feedback);
}

} // namespace kvarnel
