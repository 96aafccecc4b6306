// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/TGroupBox.h"

#include <commctrl.h>

namespace kvarnel {

namespace {

constexpr UINT_PTR kForwardId = 2;
constexpr UINT_PTR kEnterId = 3;

LRESULT CALLBACK ForwardProcedure(
    HWND panel, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
        return SendMessageW(GetAncestor(panel, GA_ROOT), message, wParam, lParam);
    case WM_ERASEBKGND: {
        // A panel's background is the window's; the window clips its
        // children, so the panel paints it itself.
        RECT client {};
        GetClientRect(panel, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(panel, ForwardProcedure, kForwardId);
        break;
    default:
        break;
    }
    return DefSubclassProc(panel, message, wParam, lParam);
}

LRESULT CALLBACK EnterProcedure(
    HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter goes to the focused button instead of the dialog manager,
        // which would look for a default button that this window has not.
        const auto *pending = reinterpret_cast<const MSG *>(lParam);
        LRESULT code = DefSubclassProc(button, message, wParam, lParam);
        if (pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            SendMessageW(GetParent(button), WM_COMMAND,
                MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, EnterProcedure, kEnterId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

} // namespace

void ForwardPanelNotices(HWND panel)
{
    SetWindowSubclass(panel, ForwardProcedure, kForwardId, 0);
}

void PressOnEnter(HWND button)
{
    SetWindowSubclass(button, EnterProcedure, kEnterId, 0);
}

} // namespace kvarnel
