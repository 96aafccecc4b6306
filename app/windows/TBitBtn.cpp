// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/TBitBtn.h"

#include "app/Placement.h"

#include <string>

namespace kvarnel {

namespace {

constexpr int kSpacing = 4;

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
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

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

    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

} // namespace kvarnel
