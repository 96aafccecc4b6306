// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the window can be shown at all, checked before the application
// object is made: Qt ends a program that has no display with abort(), which
// a user reads as a crash. The program says so in one line instead and
// exits with status 1.

#include <string>

namespace kvarnel {

// What decides the display: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
// WAYLAND_SOCKET and XDG_RUNTIME_DIR, empty where unset.
struct DisplaySettings {
    std::string platform;
    std::string display;
    std::string waylandDisplay;
    std::string waylandSocket;
    std::string runtimeFolder;
};

// Whether one of the platforms that Qt would try has a display to use:
// "xcb" needs DISPLAY, "wayland" a Wayland socket; any other platform (the
// offscreen one of the tests, vnc, eglfs) needs none. Unset, Qt tries xcb
// and Wayland.
//
//   { "", "", "" ... }           -> false
//   { "", ":0", ... }            -> true
//   { "offscreen", "", ... }     -> true
//   { "wayland;xcb", ":0", ... } -> true
bool CanReachADisplay(const DisplaySettings &settings);

// The same for this process's environment.
bool CanReachADisplay();

// The one line, in Russian and English, on standard error.
void SayThereIsNoDisplay();

// Until ForgetTheDisplayCheck(): a display that is named but cannot be
// opened (no server there) ends the program with that line and status 1
// instead of Qt's abort.
void EndPlainlyIfTheDisplayFails();
void ForgetTheDisplayCheck();

} // namespace kvarnel
