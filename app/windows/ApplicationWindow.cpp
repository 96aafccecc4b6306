// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/ApplicationWindow.h"

#include "app/RegionalSettingsChange.h"
#include "app/windows/RegionalSettings.h"

namespace kvarnel {

namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";

} // namespace

ApplicationWindow::ApplicationWindow(const std::wstring &title)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kApplicationClass;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpfnWndProc = WindowProcedure;
    RegisterClassExW(&windowClass);

    const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
    handle_ = CreateWindowExW(0, kApplicationClass, title.c_str(),
        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, left, top, 0, 0,
        nullptr, nullptr, instance, this);
    const HMENU menu = GetSystemMenu(handle_, FALSE);
    for (UINT command : { SC_MAXIMIZE, SC_SIZE, SC_MOVE })
        DeleteMenu(menu, command, MF_BYCOMMAND);
    ShowWindow(handle_, SW_SHOWNOACTIVATE);
}

ApplicationWindow::~ApplicationWindow()
{
    if (handle_)
        DestroyWindow(handle_);
}

LRESULT CALLBACK ApplicationWindow::WindowProcedure(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *created = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(
            window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
    }
    auto *application
        = reinterpret_cast<ApplicationWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!application || application->handle_ != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return application->onMessage(message, wParam, lParam);
}

LRESULT ApplicationWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            if (mainWindow_) {
                focusWhenMinimised_ = GetFocus();
                ShowWindow(mainWindow_, SW_HIDE);
            }
            break;
        case SC_RESTORE: {
            const LRESULT result = DefWindowProcW(handle_, message, wParam, lParam);
            if (mainWindow_) {
                ShowWindow(mainWindow_, SW_SHOW);
                SetActiveWindow(mainWindow_);
                if (focusWhenMinimised_ && IsWindow(focusWhenMinimised_))
                    SetFocus(focusWhenMinimised_);
            }
            return result;
        }
        case SC_CLOSE:
            if (mainWindow_)
                PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        if (mainWindow_)
            PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTINGCHANGE:
        if (NamesRegionalSettings(reinterpret_cast<const char16_t *>(lParam)))
            ReadRegionalSettings();
        break;
    case WM_QUERYENDSESSION:
        // The program keeps nothing: it agrees at once.
        return TRUE;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

} // namespace kvarnel
