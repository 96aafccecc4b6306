// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows side of the program's boxes (numbers/dialogs/MessageDialogs.h),
// and what the launcher's message and the tests need of them.

#include <windows.h>

#include <string>

namespace kvarnel {

// The application title, the caption of the error dialog and of the
// launcher's message; start-up sets it.
const std::wstring &ApplicationTitle();
void SetApplicationTitle(std::wstring title);

// The window that owns every box: the program's main window, so that a box
// has no taskbar entry of its own. Start-up sets it; until then (and after
// it is gone) a box is owned by the thread's active window.
void SetBoxOwner(HWND mainWindow);

// Shows a message box modal to the whole program: owned by the main window
// (and so on no taskbar of its own), every other window of the thread
// disabled while it shows, and once it has closed the window that was
// active before is active again, the focus on the control that had it.
// Where Windows puts an owned box, or centred on its owner's screen.
enum class BoxPlace { OverActiveWindow, ScreenCentre };
void RunModalMessageBox(
    const std::wstring &text, const std::wstring &caption, UINT style, BoxPlace place);

} // namespace kvarnel
