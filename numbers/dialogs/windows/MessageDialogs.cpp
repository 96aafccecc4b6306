// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/dialogs/windows/MessageDialogs.h"
#include "numbers/ErrorText.h"
#include "numbers/dialogs/MessageDialogs.h"

#include <vector>

namespace kvarnel {

namespace {

std::wstring gApplicationTitle;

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

} // namespace

const std::wstring &ApplicationTitle()
{
    return gApplicationTitle;
}

void SetApplicationTitle(std::wstring title)
{
    gApplicationTitle = std::move(title);
}

void RunModalMessageBox(
    const std::wstring &text, const std::wstring &caption, UINT style, BoxPlace place)
{
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    // Every window of the program is disabled, so that nothing of it takes
    // input meanwhile; a box without an owner is centred on the screen.
    DisabledWindows disabled { place == BoxPlace::OverActiveWindow ? active : nullptr, {} };
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    MessageBoxW(disabled.owner, text.c_str(), caption.c_str(),
        style | (disabled.owner ? MB_APPLMODAL : MB_TASKMODAL));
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
