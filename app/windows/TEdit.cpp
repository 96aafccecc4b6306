// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/TEdit.h"

#include <commctrl.h>
#include <imm.h>

namespace kvarnel {

namespace {

constexpr UINT_PTR kFilterId = 1;

LRESULT CALLBACK FilterProcedure(
    HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto &keyPress = *reinterpret_cast<KeyPress *>(data);
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR: {
        char16_t key = static_cast<char16_t>(wParam);
        keyPress(field, key);
        if (key == 0)
            return 0;
        // An input method's character is entered as a typed one.
        return DefSubclassProc(field, WM_CHAR, key, lParam);
    }
    case WM_IME_COMPOSITION:
        // The committed text comes back as WM_IME_CHAR, one character at a
        // time, through the filter above.
        if (lParam & GCS_RESULTSTR)
            return DefWindowProcW(field, message, wParam, lParam);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(field, FilterProcedure, kFilterId);
        delete &keyPress;
        break;
    default:
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

} // namespace

void FilterTypedCharacters(HWND field, KeyPress keyPress)
{
    SetWindowSubclass(field, FilterProcedure, kFilterId,
        reinterpret_cast<DWORD_PTR>(new KeyPress(std::move(keyPress))));
}

} // namespace kvarnel
