// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

namespace kvarnel {

// The taskbar window: a top-level window of zero size at the centre of the
// screen, captioned with the application title and showing the
// application icon. It carries the program's one taskbar entry and owns
// the main window; its window menu offers restore, minimise and close.
// Minimising hides the main window, restoring shows it again with the
// focus where it was, closing closes the main window.
class ApplicationWindow {
public:
    explicit ApplicationWindow(const std::wstring &title);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow &) = delete;
    ApplicationWindow &operator=(const ApplicationWindow &) = delete;

    HWND Handle() const { return handle_; }
    // The window it stands for in the taskbar.
    void setMainWindow(HWND mainWindow) { mainWindow_ = mainWindow; }

private:
    static LRESULT CALLBACK WindowProcedure(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    HWND mainWindow_ = nullptr;
    HWND focusWhenMinimised_ = nullptr;
};

} // namespace kvarnel
