// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/dialogs/windows/MessageDialogs.h"
#include "numbers/ErrorText.h"
#include "numbers/dialogs/MessageDialogs.h"

#include <vector>

namespace kvarnel {

namespace {

std::wstring gApplicationTitle;
HWND gBoxOwner = nullptr;

std::wstring Wide(const std::u16string &text)
{
    return std::wstring(text.begin(), text.end());
}

// The windows disabled for one box, all but its owner, which the box
// disables and enables itself.
struct DisabledWindows {
    HWND owner;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableWindow(HWND window, LPARAM state)
{
    auto &disabled = *reinterpret_cast<DisabledWindows *>(state);
    if (window != disabled.owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled.windows.push_back(window);
    }
    return TRUE;
}

// An owned box is placed by Windows over or near its owner; a box that
// belongs on the screen's centre is moved there as it is first activated,
// before it is drawn. One box at a time: the thread shows them modally.
HHOOK gCentringHook = nullptr;

LRESULT CALLBACK CentreBoxOnActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        RECT place {};
        GetWindowRect(box, &place);
        MONITORINFO monitor {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(
            MonitorFromWindow(GetWindow(box, GW_OWNER), MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT &screen = monitor.rcMonitor;
        const int width = place.right - place.left;
        const int height = place.bottom - place.top;
        SetWindowPos(box, nullptr, screen.left + (screen.right - screen.left - width) / 2,
            screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UnhookWindowsHookEx(gCentringHook);
        gCentringHook = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND BoxOwner()
{
    if (gBoxOwner && IsWindow(gBoxOwner))
        return gBoxOwner;
    return GetActiveWindow();
}

} // namespace

const std::wstring &ApplicationTitle()
{
    return gApplicationTitle;
}

void SetApplicationTitle(std::wstring title)
{
    gApplicationTitle = std::move(title);
}

void SetBoxOwner(HWND mainWindow)
{
    gBoxOwner = mainWindow;
}

void RunModalMessageBox(
    const std::wstring &text, const std::wstring &caption, UINT style, BoxPlace place)
{
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    // Every window of the program is disabled, so that nothing of it takes
    // input meanwhile; the owner the box disables itself.
    DisabledWindows disabled { BoxOwner(), {} };
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    if (place == BoxPlace::ScreenCentre)
        gCentringHook
            = SetWindowsHookExW(WH_CBT, CentreBoxOnActivation, nullptr, GetCurrentThreadId());
    MessageBoxW(disabled.owner, text.c_str(), caption.c_str(), style | MB_APPLMODAL);
    if (gCentringHook) {
        UnhookWindowsHookEx(gCentringHook);
        gCentringHook = nullptr;
    }
    for (HWND window : disabled.windows)
        EnableWindow(window, TRUE);
    if (active && IsWindow(active))
        SetActiveWindow(active);
    if (focus && IsWindow(focus))
        SetFocus(focus);
}

void ShowMissingDataMessage()
{
    RunModalMessageBox(L"Введи данные!", L"КВАРНЕЛ!", MB_OK, BoxPlace::OverActiveWindow);
}

void ShowErrorDialog(const Exception &failure)
{
    RunModalMessageBox(Wide(ErrorDialogText(failure.message())), ApplicationTitle(),
        MB_OK | MB_ICONERROR, BoxPlace::OverActiveWindow);
}

} // namespace kvarnel
