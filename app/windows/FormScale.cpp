// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/FormScale.h"

#include <cmath>

namespace kvarnel {

namespace {

constexpr int kDesignResolution = 96;
constexpr int kDesignTextHeight = 13;

int Rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

int FormScale::length(int pixels) const
{
    return Rounded(pixels * ratio);
}

RECT FormScale::rect(ControlRect geometry) const
{
    // Each edge is scaled; width and height follow from the scaled edges.
    return { length(geometry.left), length(geometry.top), length(geometry.left + geometry.width),
        length(geometry.top + geometry.height) };
}

int FormScale::ownFontHeight(int heightAt96) const
{
    // The ratio holds the resolution's growth already: the scaled points
    // are converted at the design's resolution, not the screen's.
    const int points = Rounded(-heightAt96 * 72.0 / kDesignResolution);
    return -MulDiv(Rounded(points * ratio), kDesignResolution, 72);
}

FormScale MeasureFormScale(int fontHeightAt96, int resolution)
{
    FormScale scale {};
    scale.resolution = resolution;
    scale.windowFontHeight = scale.resolution == kDesignResolution
        ? fontHeightAt96
        : Rounded(static_cast<double>(fontHeightAt96) * scale.resolution / kDesignResolution);
    const HFONT font = CreateWindowFont(scale.windowFontHeight, false);
    scale.textHeight = static_cast<int>(TextExtent(font, L"0").cy);
    DeleteObject(font);
    scale.ratio = scale.textHeight == kDesignTextHeight
        ? 1.0
        : static_cast<double>(scale.textHeight) / kDesignTextHeight;
    return scale;
}

HFONT CreateWindowFont(int height, bool bold)
{
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

SIZE TextExtent(HFONT font, const std::wstring &text)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (text.empty()) {
        TEXTMETRICW metrics {};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size;
}

} // namespace kvarnel
