// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>
#include <unordered_set>

namespace kvarnel {

// The tooltips of the labels whose caption runs past their panel's right
// edge: the panel cuts the caption there, and the label's tooltip shows it
// whole. A label that fits has none.
class CutCaptionTips {
public:
    CutCaptionTips() = default;
    ~CutCaptionTips();
    CutCaptionTips(const CutCaptionTips &) = delete;
    CutCaptionTips &operator=(const CutCaptionTips &) = delete;

    // The tooltip control, owned by the window `form`.
    void attach(HWND form);
    // After `label` has been given `caption` and sized to it.
    void update(HWND label, const std::wstring &caption);

private:
    HWND form_ = nullptr;
    HWND tips_ = nullptr;
    std::unordered_set<HWND> tipped_;
};

} // namespace kvarnel
