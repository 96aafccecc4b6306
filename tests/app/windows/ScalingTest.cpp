// SPDX-License-Identifier: GPL-3.0-or-later
// The window at 96, 120, 144 and 192 pixels per inch (wine's resolution
// setting, LogPixels, set before the program starts), and after Windows
// has told it that it moved to a screen of another resolution
// (WM_DPICHANGED). The rule: the window font's height becomes
// -11 x resolution / 96; its text height of "0" against 13 gives the
// ratio r by which every edge and the client size are scaled, and every
// font of a control's own has its point size multiplied by r, so that it
// keeps its ratio to the window font, bold kept. The window stays at its
// corner (421, 121) where it fits inside the work area, else as near as fits.

#include "RunningProgram.h"
#include "app/windows/FormScale.h"
#include "app/windows/TForm1Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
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

SIZE Extent(const std::wstring &text, int height, bool bold = false)
{
    const HFONT font = kvarnel::CreateWindowFont(height, bold);
    const SIZE size = kvarnel::TextExtent(font, text);
    DeleteObject(font);
    return size;
}

int Rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

// The rule at one resolution, worked out here from the fonts as this
// process measures them.
struct Rule {
    explicit Rule(int resolution)
    {
        windowFont = Rounded(-11.0 * resolution / 96);
        ratio = Extent(L"0", windowFont).cy / 13.0;
    }
    int scaled(int pixels) const { return Rounded(pixels * ratio); }
    // A font of a control's own: its 96-pixels-per-inch points times r.
    int ownFont(int pixelSize) const
    {
        return -MulDiv(Rounded(Rounded(pixelSize * 72.0 / 96) * ratio), 96, 72);
    }
    int windowFont;
    double ratio;
};

// Every control where the rule puts it, a label as big as its text in its
// font (which so checks the font), and the client area scaled.
void ExpectScaledBy(const RunningProgram &program, const Rule &rule)
{
    RECT client {};
    GetClientRect(program.form(), &client);
    EXPECT_EQ(client.right, rule.scaled(632));
    EXPECT_EQ(client.bottom, rule.scaled(541));
    for (const auto &c : kvarnel::kTForm1Controls) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        const HWND control = program.control(c.name);
        const RECT place = PlaceInParent(control);
        const kvarnel::ControlRect &design = c.geometry;
        EXPECT_EQ(place.left, rule.scaled(design.left));
        EXPECT_EQ(place.top, rule.scaled(design.top));
        if (c.kind != kvarnel::ControlKind::TLabel) {
            EXPECT_EQ(place.right, rule.scaled(design.left + design.width));
            EXPECT_EQ(place.bottom, rule.scaled(design.top + design.height));
            continue;
        }
        // A label with a font of its own (a heading, a result, some units)
        // has it scaled by points; the others have the window font.
        const int height = c.fontHeight == 0 ? rule.windowFont : rule.ownFont(-c.fontHeight);
        const SIZE text = Extent(TextOf(control), height, c.bold);
        EXPECT_EQ(place.right - place.left, text.cx) << "font height " << height;
        EXPECT_EQ(place.bottom - place.top, text.cy) << "font height " << height;
    }
}

// Where the window's outer corner goes: (421, 121), or as near as fits.
POINT ExpectedCorner(HWND form, POINT corner = { 421, 121 })
{
    RECT outer {};
    GetWindowRect(form, &outer);
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top;
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return { std::max(std::min(corner.x, work.right - width), work.left),
        std::max(std::min(corner.y, work.bottom - height), work.top) };
}

void ExpectCorner(HWND form, POINT expected)
{
    RECT outer {};
    GetWindowRect(form, &outer);
    EXPECT_EQ(outer.left, expected.x);
    EXPECT_EQ(outer.top, expected.y);
}

class Scaling : public testing::TestWithParam<int> {
protected:
    void TearDown() override { SetResolution(96); }
};

TEST_P(Scaling, ScalesEveryEdgeFontAndTheClientOnceByTheWindowFontsTextHeight)
{
    const int resolution = GetParam();
    SetResolution(static_cast<DWORD>(resolution));
    RunningProgram program;
    const Rule rule(resolution);
    if (resolution != 96) {
        ASSERT_GT(rule.ratio, 1.0) << "the font does not grow at this resolution";
    }
    ExpectScaledBy(program, rule);

    // The results' font grows as the window font does, and stays bold.
    const SIZE bold = Extent(L"Абс. спирт:", rule.ownFont(13), true);
    EXPECT_NE(bold.cx, Extent(L"Абс. спирт:", rule.ownFont(13), false).cx);
    const RECT heading = PlaceInParent(program.control(L"Label31"));
    EXPECT_EQ(heading.right - heading.left, bold.cx);
    EXPECT_NEAR(static_cast<double>(heading.bottom - heading.top) / Extent(L"0", -13, true).cy,
        rule.ratio, 0.1);

    // Inside the work area: where the window fits at its corner it is there.
    const POINT corner = ExpectedCorner(program.form());
    ExpectCorner(program.form(), corner);
    if (resolution <= 120) {
        EXPECT_EQ(corner.x, 421);
        EXPECT_EQ(corner.y, 121);
    }
    RECT outer {};
    GetWindowRect(program.form(), &outer);
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (outer.right - outer.left <= work.right - work.left) {
        EXPECT_LE(outer.right, work.right);
    }
    if (outer.bottom - outer.top <= work.bottom - work.top) {
        EXPECT_LE(outer.bottom, work.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, Scaling, testing::Values(96, 120, 144, 192),
    [](const testing::TestParamInfo<int> &info) {
        return std::to_string(info.param) + "PixelsPerInch";
    });

// Moved to a screen of another resolution, the window takes the corner of
// the rectangle Windows suggests (of the size the window asked for) and
// scales its fonts and controls afresh; back on the first screen it is as
// it started.
class ScreenChange : public Scaling { };

TEST_F(ScreenChange, RescalesTheFontsAndControlsAtTheSuggestedCorner)
{
    SetResolution(120);
    RunningProgram program;
    ExpectScaledBy(program, Rule(120));
    const struct {
        int resolution;
        POINT corner;
    } moves[]
        = { { 144, { 40, 30 } }, { 192, { 0, 0 } }, { 96, { 300, 200 } }, { 120, { 421, 121 } } };
    const LONG style = GetWindowLongW(program.form(), GWL_STYLE);
    const LONG extended = GetWindowLongW(program.form(), GWL_EXSTYLE);
    for (const auto &move : moves) {
        SCOPED_TRACE(move.resolution);
        // Asked first, the window gives the rule's client size with the
        // frame at that resolution; Windows then suggests that size.
        const Rule rule(move.resolution);
        RECT frame { 0, 0, rule.scaled(632), rule.scaled(541) };
        AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(style), FALSE,
            static_cast<DWORD>(extended), static_cast<UINT>(move.resolution));
        const SIZE asked = program.scaledSize(move.resolution);
        EXPECT_EQ(asked.cx, frame.right - frame.left);
        EXPECT_EQ(asked.cy, frame.bottom - frame.top);
        const RECT suggested { move.corner.x, move.corner.y, move.corner.x + asked.cx,
            move.corner.y + asked.cy };
        ASSERT_TRUE(program.changeResolution(move.resolution, suggested));
        ExpectScaledBy(program, Rule(move.resolution));
        ExpectCorner(program.form(), move.corner);
    }
}

} // namespace
