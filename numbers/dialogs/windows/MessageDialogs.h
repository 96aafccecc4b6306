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

// Shows a message box modal to the whole program: every other window of
// the thread is disabled while it shows, and once it has closed the window
// that was active before is active again, the focus on the control that
// had it. Over the active window, or centred on the screen.
enum class BoxPlace { OverActiveWindow, ScreenCentre };
void RunModalMessageBox(
    const std::wstring &text, const std::wstring &caption, UINT style, BoxPlace place);

} // namespace kvarnel
