// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// kvarnel.exe started by a test under wine, driven from outside as a user
// drives it: real key presses and mouse clicks (SendInput), its controls
// read back through the Windows API (WM_GETTEXT, EM_GETSEL, window
// rectangles, the focus of its thread, the pixels on the screen). Every wait
// is for a condition, bounded, and ends at once when the program exits.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class RunningProgram {
public:
    // Starts the program (the build's, or a copy at `program`) and waits
    // until its window is up and idle.
    // In `directory` as its current directory, when one is given.
    explicit RunningProgram(const std::wstring &program = {}, const std::wstring &directory = {});
    // The build's kvarnel.exe.
    static std::wstring BuiltProgram();
    // Closes the window if it is still open; a program that does not end is killed.
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    HWND form() const { return form_; }
    HWND application() const { return application_; }
    // A control of the form by its name in the form description.
    HWND control(const std::wstring &name) const;

    // Whether `condition` holds within `longest` milliseconds (at most a
    // minute) or by the program's end, looking again every few milliseconds.
    bool waitFor(const std::function<bool()> &condition, DWORD longest = 60000) const;
    // Whether `effect` follows `input` (a click or a key press). On a busy
    // machine wine now and then loses injected input before the program
    // sees it, so `input` is made again after 12 s without its effect, up
    // to five times in all, while the program runs: only for input that,
    // once it has arrived, a repetition changes nothing after (the focus in
    // a field, a calculation of the same fields, a click on a window that a
    // message box has disabled, a close).
    bool inputUntil(const std::function<void()> &input, const std::function<bool()> &effect) const;
    // Waits for the program to end; its exit status, or -1 when it did not end.
    int waitForExit();
    bool running() const;

    // The program's focused control (of its one thread).
    HWND focus() const;
    HWND activeWindow() const;

    // Tells the window, as Windows does when it has moved to a screen of
    // `resolution` pixels per inch, to take the `suggested` outer rectangle
    // (WM_DPICHANGED, the rectangle in the program's memory); whether the
    // window handled it.
    bool changeResolution(int resolution, const RECT &suggested) const;
    // The outer size the window asks for at `resolution`, as Windows asks
    // before such a move (WM_GETDPISCALEDSIZE); {0, 0} when it answers none.
    SIZE scaledSize(int resolution) const;

    // The program's windows that the taskbar shows: top-level, visible, and
    // unowned or marked as an application window.
    std::vector<HWND> taskbarWindows() const;

    // A message box of the program, once one is open (null when none opened).
    HWND waitForDialog() const;
    // The open message box, if any.
    HWND dialog() const;

private:
    // Sends `message` to the window with `data` copied into the program's
    // memory as lParam, and copies it back after; whether it was sent.
    bool sendWithData(UINT message, WPARAM wParam, void *data, size_t size, LRESULT &result) const;

    PROCESS_INFORMATION process_ {};
    HWND form_ = nullptr;
    HWND application_ = nullptr;
};

// The pixels of a window's client area as the screen shows them, row by
// row (COLORREF values), and its width.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;
    COLORREF at(int x, int y) const { return colours[static_cast<size_t>(y * width + x)]; }
};
Pixels PixelsOf(HWND window);

// A window's text as WM_GETTEXT gives it (an edit control's contents too).
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// A child's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND window);
// EM_GETSEL of an entry field: start and end.
std::pair<int, int> SelectionOf(HWND field);

// What a message box shows: its caption, its text, whether it has an icon,
// and the identifiers and captions of its buttons.
struct DialogContents {
    std::wstring caption;
    std::wstring text;
    bool icon = false;
    std::vector<int> buttons;
};
DialogContents ContentsOf(HWND dialog);

// Puts a text on the clipboard.
void SetClipboardText(const std::wstring &text);

// Real input, as from the keyboard and the mouse.
void PressKey(WORD virtualKey);
void PressKeys(std::initializer_list<WORD> held, WORD virtualKey); // with keys held down
// Types a text of digits, Latin letters, ',', '.', '-' and ' ' on the US keyboard.
void TypeText(const std::wstring &text);
// A left click at a control's centre, or at an offset from its top-left corner.
void Click(HWND control);
void ClickAt(HWND control, int x, int y);
// A left click at a point of the screen.
void ClickAtScreen(POINT point);
// The mouse moved to a control's centre, or a point of the screen, and the
// left button pressed or let go there.
void MoveMouseTo(HWND control);
void MoveMouseToScreen(POINT point);
void LeftButton(bool down);
