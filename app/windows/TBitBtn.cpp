// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/TBitBtn.h"

#include "app/Placement.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>

namespace kvarnel {

namespace {

constexpr int kSpacing = 4;
constexpr wchar_t kHotProperty[] = L"KvarnelHot";
constexpr UINT_PTR kHotId = 4;

bool IsHot(HWND button)
{
    return GetPropW(button, kHotProperty) != nullptr;
}

void SetHot(HWND button, bool hot)
{
    if (hot == IsHot(button))
        return;
    if (hot)
        SetPropW(button, kHotProperty, reinterpret_cast<HANDLE>(1));
    else
        RemovePropW(button, kHotProperty);
    InvalidateRect(button, nullptr, FALSE);
}

LRESULT CALLBACK HotProcedure(
    HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (!IsHot(button)) {
            TRACKMOUSEEVENT track { sizeof track, TME_LEAVE, button, 0 };
            TrackMouseEvent(&track);
            SetHot(button, true);
        }
        break;
    case WM_MOUSELEAVE:
        SetHot(button, false);
        break;
    case WM_ENABLE:
    case WM_THEMECHANGED:
        InvalidateRect(button, nullptr, FALSE);
        break;
    case WM_NCDESTROY:
        RemovePropW(button, kHotProperty);
        RemoveWindowSubclass(button, HotProcedure, kHotId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

int ThemedState(const DRAWITEMSTRUCT &item)
{
    if (item.itemState & ODS_DISABLED)
        return PBS_DISABLED;
    if (item.itemState & ODS_SELECTED)
        return PBS_PRESSED;
    if (IsHot(item.hwndItem))
        return PBS_HOT;
    if (item.itemState & ODS_FOCUS)
        return PBS_DEFAULTED;
    return PBS_NORMAL;
}

// Draws `glyph` at (x, y) with every pixel of its bottom-left pixel's
// colour left out, through a mask: the classic invert, and, invert.
void DrawTransparent(HDC target, HBITMAP glyph, int x, int y)
{
    BITMAP info {};
    GetObjectW(glyph, sizeof info, &info);
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    const HDC image = CreateCompatibleDC(target);
    const HGDIOBJ oldImage = SelectObject(image, glyph);
    const HDC mask = CreateCompatibleDC(target);
    const HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, nullptr);
    const HGDIOBJ oldMask = SelectObject(mask, maskBitmap);

    // The mask is white where the glyph is transparent.
    SetBkColor(image, GetPixel(image, 0, height - 1));
    BitBlt(mask, 0, 0, width, height, image, 0, 0, SRCCOPY);
    const COLORREF oldText = SetTextColor(target, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(target, RGB(255, 255, 255));
    BitBlt(target, x, y, width, height, image, 0, 0, SRCINVERT);
    BitBlt(target, x, y, width, height, mask, 0, 0, SRCAND);
    BitBlt(target, x, y, width, height, image, 0, 0, SRCINVERT);
    SetTextColor(target, oldText);
    SetBkColor(target, oldBack);

    SelectObject(mask, oldMask);
    DeleteObject(maskBitmap);
    DeleteDC(mask);
    SelectObject(image, oldImage);
    DeleteDC(image);
}

} // namespace

HBITMAP LoadGlyph()
{
    return static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), L"GLYPH", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void DrawGlyphButton(const DRAWITEMSTRUCT &item, HBITMAP glyph, COLORREF captionColour)
{
    const HDC dc = item.hDC;
    RECT face = item.rcItem;
    const HTHEME theme = IsAppThemed() ? OpenThemeData(item.hwndItem, L"BUTTON") : nullptr;
    bool pressed = (item.itemState & ODS_SELECTED) != 0;
    RECT focus = face;
    if (theme) {
        const int state = ThemedState(item);
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(item.hwndItem, dc, &face);
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &face, &focus);
        CloseThemeData(theme);
        pressed = false; // a themed face shows the press itself
    } else {
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        InflateRect(&focus, -4, -4);
    }

    const int length = GetWindowTextLengthW(item.hwndItem);
    std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(item.hwndItem, caption.data(), length + 1)));
    const HGDIOBJ oldFont
        = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SIZE captionSize {};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &captionSize);
    BITMAP glyphInfo {};
    if (glyph)
        GetObjectW(glyph, sizeof glyphInfo, &glyphInfo);

    const int width = face.right - face.left;
    const int height = face.bottom - face.top;
    const GlyphAndCaptionPlaces placed
        = PlaceGlyphBesideCaption({ width, height }, { glyphInfo.bmWidth, glyphInfo.bmHeight },
            { static_cast<int>(captionSize.cx), static_cast<int>(captionSize.cy) }, kSpacing);
    // A pressed button's face moves by a pixel, as a push button's caption does.
    const int shift = pressed ? 1 : 0;
    if (glyph)
        DrawTransparent(
            dc, glyph, face.left + placed.glyph.x + shift, face.top + placed.glyph.y + shift);
    RECT text { face.left + placed.caption.x + shift, face.top + placed.caption.y + shift, 0, 0 };
    text.right = text.left + captionSize.cx;
    text.bottom = text.top + captionSize.cy;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : captionColour);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
        DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, oldFont);

    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
        DrawFocusRect(dc, &focus);
}

void TrackHotGlyphButton(HWND button)
{
    SetWindowSubclass(button, HotProcedure, kHotId, 0);
}

} // namespace kvarnel
