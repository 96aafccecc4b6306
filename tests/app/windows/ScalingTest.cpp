// SPDX-License-Identifier: GPL-3.0-or-later
// The window at 120 and 144 pixels per inch (wine's resolution setting,
// LogPixels, set before the program starts): the window font's height
// becomes -11 x resolution / 96; its text height of "0" against 13 gives
// the ratio by which every edge, the client size and every font of a
// control's own are scaled. The window's corner stays where it is.

#include "RunningProgram.h"
#include "support/WindowControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void SetResolution(DWORD resolution)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                  KEY_SET_VALUE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&resolution),
        sizeof resolution);
    RegCloseKey(key);
}

// The extent of a text in MS Sans Serif at a height, as this process measures it.
SIZE Extent(const wchar_t *text, int height, bool bold = false)
{
    const HFONT font = CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return size;
}

int Scaled(int pixels, double ratio)
{
    return static_cast<int>(std::lround(pixels * ratio));
}

class Scaling : public testing::TestWithParam<int> {
protected:
    void TearDown() override { SetResolution(96); }
};

TEST_P(Scaling, ScalesEveryEdgeAndTheClientByTheWindowFontsTextHeight)
{
    const int resolution = GetParam();
    SetResolution(static_cast<DWORD>(resolution));
    RunningProgram program;
    const int fontHeight = static_cast<int>(std::lround(-11.0 * resolution / 96));
    const int textHeight = Extent(L"0", fontHeight).cy;
    ASSERT_NE(textHeight, 13) << "the font does not grow at this resolution";
    const double ratio = textHeight / 13.0;

    RECT client {};
    GetClientRect(program.form(), &client);
    EXPECT_EQ(client.right, Scaled(632, ratio));
    EXPECT_EQ(client.bottom, Scaled(541, ratio));
    RECT outer {};
    GetWindowRect(program.form(), &outer);
    EXPECT_EQ(outer.left, 421);
    EXPECT_EQ(outer.top, 121);
    for (const auto &c : window_controls::kControls) {
        if (std::string(c.kind) == "TLabel")
            continue; // a label sizes itself to its text
        SCOPED_TRACE(c.name);
        const RECT place
            = PlaceInParent(program.control(std::wstring(c.name, c.name + strlen(c.name))));
        EXPECT_EQ(place.left, Scaled(c.left, ratio));
        EXPECT_EQ(place.top, Scaled(c.top, ratio));
        EXPECT_EQ(place.right, Scaled(c.left + c.width, ratio));
        EXPECT_EQ(place.bottom, Scaled(c.top + c.height, ratio));
    }
    // A label in the window font stands at its scaled place, as big as its
    // text; a heading's own font (10 points, bold) has its point size
    // scaled by the ratio, at the screen's resolution.
    const RECT volume = PlaceInParent(program.control(L"Label1"));
    EXPECT_EQ(volume.left, Scaled(16, ratio));
    EXPECT_EQ(volume.bottom - volume.top, textHeight);
    EXPECT_EQ(volume.right - volume.left, Extent(L"Объём", fontHeight).cx);
    const RECT heading = PlaceInParent(program.control(L"Label31"));
    const SIZE headingText
        = Extent(L"Абс. спирт:", -MulDiv(Scaled(10, ratio), resolution, 72), true);
    EXPECT_EQ(heading.left, Scaled(200, ratio));
    EXPECT_EQ(heading.right - heading.left, headingText.cx);
    EXPECT_EQ(heading.bottom - heading.top, headingText.cy);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, Scaling, testing::Values(120, 144), [](const testing::TestParamInfo<int> &info) {
        return std::to_string(info.param) + "PixelsPerInch";
    });

} // namespace
