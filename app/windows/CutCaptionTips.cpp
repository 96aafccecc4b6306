// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/CutCaptionTips.h"

#include <commctrl.h>

namespace kvarnel {

namespace {

bool RunsPastParent(HWND label)
{
    const HWND parent = GetParent(label);
    RECT place {};
    GetWindowRect(label, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&place), 2);
    RECT room {};
    GetClientRect(parent, &room);
    return place.right > room.right;
}

} // namespace

CutCaptionTips::~CutCaptionTips()
{
    if (tips_)
        DestroyWindow(tips_);
}

void CutCaptionTips::attach(HWND form)
{
    form_ = form;
    // Shown while the window is inactive too; the caption's "&" is no prefix.
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, form, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void CutCaptionTips::update(HWND label, const std::wstring &caption)
{
    if (!tips_)
        return;
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    // The tooltip watches the label's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form_;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = const_cast<wchar_t *>(caption.c_str());
    const bool tipped = tipped_.count(label) != 0;
    if (RunsPastParent(label)) {
        SendMessageW(
            tips_, tipped ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tipped_.insert(label);
    } else if (tipped) {
        SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tipped_.erase(label);
    }
}

} // namespace kvarnel
