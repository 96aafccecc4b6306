// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it starts: every control at its place with its caption,
// font and colour, the focus and the tab order, the picture, the title and
// the ways of closing.

#include "RunningProgram.h"
#include "app/windows/FormScale.h"
#include "support/WindowControls.h"

#include <gtest/gtest.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using window_controls::Control;
using window_controls::kControls;

std::wstring Wide(const char *text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring Wide(const char16_t *text)
{
    return std::wstring(text, text + std::char_traits<char16_t>::length(text));
}

// The Windows class each class of the form description is made of.
std::wstring WindowsClassOf(const std::string &kind)
{
    if (kind == "TLabel")
        return L"Static";
    if (kind == "TEdit")
        return L"Edit";
    if (kind == "TImage")
        return L"TImage";
    return L"Button"; // TButton, TBitBtn, TGroupBox
}

// The extent of a text in the window's face, measured here.
SIZE ExtentIn(const std::wstring &text, int pixelSize, bool bold)
{
    const HFONT font = kvarnel::CreateWindowFont(-pixelSize, bold);
    const SIZE size = kvarnel::TextExtent(font, text);
    DeleteObject(font);
    return size;
}

// Whether any pixel of `window`'s client area on the screen has `colour`.
bool ShowsColour(HWND window, COLORREF colour)
{
    const Pixels pixels = PixelsOf(window);
    return std::find(pixels.colours.begin(), pixels.colours.end(), colour) != pixels.colours.end();
}

COLORREF ColourRef(std::int32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

class Window : public testing::Test {
protected:
    RunningProgram program;
};

TEST_F(Window, HoldsEveryControlAtItsPlaceWithItsCaptionFontAndColour)
{
    for (const Control &c : kControls) {
        SCOPED_TRACE(c.name);
        const HWND control = program.control(Wide(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), WindowsClassOf(c.kind));
        const HWND parent = GetAncestor(control, GA_PARENT);
        const HWND expectedParent
            = std::string(c.parent) == "Form1" ? program.form() : program.control(Wide(c.parent));
        EXPECT_EQ(parent, expectedParent);
        const RECT place = PlaceInParent(control);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
        const std::wstring caption = TextOf(control);
        if (c.caption) {
            EXPECT_EQ(caption, Wide(c.caption));
        }
        if (std::string(c.kind) == "TLabel") {
            // A label sizes itself to its text in its font: that checks the font.
            const SIZE extent = ExtentIn(caption, c.pixelSize, c.bold);
            EXPECT_EQ(place.right - place.left, extent.cx);
            EXPECT_EQ(place.bottom - place.top, extent.cy);
            const COLORREF expected = c.colour == window_controls::kWindowText
                ? GetSysColor(COLOR_WINDOWTEXT)
                : ColourRef(c.colour);
            EXPECT_TRUE(program.waitFor([&] { return ShowsColour(control, expected); }));
        } else {
            EXPECT_EQ(place.right - place.left, c.width);
            EXPECT_EQ(place.bottom - place.top, c.height);
        }
    }
    RECT client {};
    GetClientRect(program.form(), &client);
    EXPECT_EQ(client.right, 632);
    EXPECT_EQ(client.bottom, 541);
}

TEST_F(Window, IsAFixedToolWindowAtItsPlaceWithTheSpacedCaption)
{
    RECT outer {};
    GetWindowRect(program.form(), &outer);
    EXPECT_EQ(outer.left, 421);
    EXPECT_EQ(outer.top, 121);
    const LONG style = GetWindowLongW(program.form(), GWL_STYLE);
    const LONG extended = GetWindowLongW(program.form(), GWL_EXSTYLE);
    EXPECT_TRUE(extended & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    EXPECT_EQ(TextOf(program.form()), std::wstring(54, L' ') + L"Кварнел 1.0.(2015)");
    // The taskbar entry is the application's window, titled from the file
    // name; it owns the main window, which has none of its own.
    EXPECT_EQ(TextOf(program.application()), L"kvarnel");
    EXPECT_EQ(GetWindow(program.form(), GW_OWNER), program.application());
    EXPECT_TRUE(IsWindowVisible(program.application()));
    EXPECT_EQ(program.taskbarWindows(), std::vector<HWND> { program.application() });
}

TEST_F(Window, StartsWithTheFocusOnEdit1AndItsTextSelected)
{
    EXPECT_EQ(program.focus(), program.control(L"Edit1"));
    EXPECT_EQ(SelectionOf(program.control(L"Edit1")), std::make_pair(0, 1));
    TypeText(L"7");
    EXPECT_TRUE(program.waitFor([&] { return TextOf(program.control(L"Edit1")) == L"7"; }));
}

TEST_F(Window, TabVisitsEveryStopInOrderAndSelectsEachField)
{
    const wchar_t *const order[] = { L"Edit2", L"Edit3", L"Button3", L"Button1", L"Edit4", L"Edit5",
        L"Edit6", L"Button4", L"Button2", L"Edit7", L"Edit8", L"Edit9", L"Edit10", L"Button5",
        L"BitBtn1", L"Edit1" };
    for (const wchar_t *name : order) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        const HWND expected = program.control(name);
        PressKey(VK_TAB);
        ASSERT_TRUE(program.waitFor([&] { return program.focus() == expected; }));
        if (ClassOf(expected) == L"Edit") {
            EXPECT_EQ(SelectionOf(expected), std::make_pair(0, 1));
        }
    }
    PressKeys({ VK_SHIFT }, VK_TAB);
    EXPECT_TRUE(program.waitFor([&] { return program.focus() == program.control(L"BitBtn1"); }));
}

TEST_F(Window, AClickIntoAFieldPlacesTheCaretWithoutSelecting)
{
    const HWND field = program.control(L"Edit4");
    RECT client {};
    GetClientRect(field, &client);
    ASSERT_TRUE(program.inputUntil([&] { ClickAt(field, client.right - 4, client.bottom / 2); },
        [&] { return program.focus() == field; }));
    EXPECT_EQ(SelectionOf(field), std::make_pair(1, 1));
}

TEST_F(Window, AFocusedButtonIsPressedBySpaceAndByEnter)
{
    const HWND button = program.control(L"Button3");
    for (int tab = 0; tab < 3; ++tab)
        PressKey(VK_TAB);
    ASSERT_TRUE(program.waitFor([&] { return program.focus() == button; }));
    TypeText(L" ");
    EXPECT_TRUE(program.waitFor([&] { return TextOf(program.control(L"Label7")) == L"0  мл."; }));
    // Enter after the sugar is changed from the keyboard: Shift+Tab, 6, Tab.
    PressKeys({ VK_SHIFT }, VK_TAB);
    TypeText(L"6");
    PressKey(VK_TAB);
    ASSERT_TRUE(program.waitFor([&] { return program.focus() == button; }));
    PressKey(VK_RETURN);
    EXPECT_TRUE(program.waitFor([&] { return TextOf(program.control(L"Label7")) == L"300  мл."; }));
}

TEST_F(Window, MinimisedFromItsTaskbarEntryItHidesAndComesBackWithItsFocus)
{
    const HWND field = program.control(L"Edit5");
    ASSERT_TRUE(
        program.inputUntil([&] { Click(field); }, [&] { return program.focus() == field; }));
    PostMessageW(program.application(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(program.waitFor([&] { return !IsWindowVisible(program.form()); }));
    PostMessageW(program.application(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(program.waitFor([&] { return IsWindowVisible(program.form()); }));
    EXPECT_TRUE(program.waitFor([&] { return program.focus() == field; }));
    RECT outer {};
    GetWindowRect(program.form(), &outer);
    EXPECT_EQ(outer.left, 421);
    EXPECT_EQ(outer.top, 121);
}

// The glyph to the left of the caption, 4 pixels apart, the pair centred:
// margin (W - (20 + 4 + caption width) + 1) div 2, top (H - 23 + 1) div 2;
// the glyph's own pixels there, the button's face where it is transparent.
TEST_F(Window, DrawsTheTableButtonsGlyphBesideItsCaptionWithItsTransparentColour)
{
    const HMODULE module = LoadLibraryExW(RunningProgram::BuiltProgram().c_str(), nullptr,
        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    const auto glyph = static_cast<HBITMAP>(
        LoadImageW(module, L"GLYPH", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(glyph, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, glyph);
    const COLORREF transparent = GetPixel(dc, 0, 22);
    const HWND button = program.control(L"BitBtn1");
    const SIZE caption = ExtentIn(TextOf(button), 11, true);
    const int left = (281 - (20 + 4 + static_cast<int>(caption.cx)) + 1) / 2;
    const int top = (29 - 23 + 1) / 2;
    // The face without the glyph: the visual style's push button, or the
    // button-face colour without one.
    const HDC faceDc = CreateCompatibleDC(nullptr);
    BITMAPINFO info {};
    info.bmiHeader = { sizeof info.bmiHeader, 281, -29, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void *bits = nullptr;
    const HBITMAP faceBitmap = CreateDIBSection(faceDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousFace = SelectObject(faceDc, faceBitmap);
    RECT whole { 0, 0, 281, 29 };
    FillRect(faceDc, &whole, GetSysColorBrush(COLOR_BTNFACE));
    if (IsThemeActive()) {
        const HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
        DrawThemeBackground(theme, faceDc, BP_PUSHBUTTON, PBS_NORMAL, &whole, nullptr);
        CloseThemeData(theme);
    }
    const auto faceAt = [&](int x, int y) { return GetPixel(faceDc, left + x, top + y); };
    // The screen shows the button a little after the program has drawn it.
    const auto matches = [&](const Pixels &face) {
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 20; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                const COLORREF expected = pixel == transparent ? faceAt(x, y) : pixel;
                if (face.at(left + x, top + y) != expected)
                    return false;
            }
        return true;
    };
    program.waitFor([&] { return matches(PixelsOf(button)); });
    const Pixels face = PixelsOf(button);
    int drawn = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 20; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            const COLORREF shown = face.at(left + x, top + y);
            if (pixel == transparent) {
                EXPECT_EQ(shown, faceAt(x, y)) << x << "," << y;
            } else {
                EXPECT_EQ(shown, pixel) << x << "," << y;
                ++drawn;
            }
        }
    }
    EXPECT_GT(drawn, 100);
    // The caption is green, from 4 pixels right of the glyph.
    bool green = false;
    for (int y = 0; y < face.height; ++y)
        for (int x = left + 24; x < left + 24 + caption.cx; ++x)
            green = green || face.at(x, y) == RGB(0, 128, 0);
    EXPECT_TRUE(green);
    SelectObject(faceDc, previousFace);
    DeleteObject(faceBitmap);
    DeleteDC(faceDc);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(glyph);
    FreeLibrary(module);
}

TEST_F(Window, DrawsThePictureAcrossTheViewWithBandsAboveAndBelow)
{
    const HWND image = program.control(L"Image1");
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Which rows of the view show nothing but the window's background.
    const auto backgroundRows = [&] {
        const Pixels view = PixelsOf(image);
        std::vector<bool> rows;
        for (int y = 0; y < view.height; ++y) {
            bool background = true;
            for (int x = 0; x < view.width; ++x)
                background = background && view.at(x, y) == face;
            rows.push_back(background);
        }
        return rows;
    };
    // Rows 0 to 10 and 197 to 207 are the window's background; rows 11
    // to 196 are the picture, from its left edge to its right.
    std::vector<bool> expected(208, false);
    for (int y = 0; y < 208; ++y)
        expected[static_cast<size_t>(y)] = y < 11 || y >= 197;
    // The screen shows the picture a little after the program has drawn it.
    program.waitFor([&] { return backgroundRows() == expected; });
    EXPECT_EQ(backgroundRows(), expected);
    const RECT place = PlaceInParent(image);
    EXPECT_EQ(place.right - place.left, 233);
    EXPECT_EQ(place.bottom - place.top, 208);
}

// The title from the file name: cut at the first full stop, all but the
// first character in lower case, the folder never shown.
TEST(Title, ComesFromTheFileName)
{
    const std::pair<const wchar_t *, const wchar_t *> cases[] = {
        { L"KVARNEL.EXE", L"Kvarnel" },
        { L"Kvarnel.Bin.Old.exe", L"Kvarnel" },
        { L"kVARNEL-Home.exe", L"kvarnel-home" },
    };
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    for (const auto &[name, title] : cases) {
        const std::wstring copy = std::wstring(folder) + name;
        ASSERT_TRUE(CopyFileW(RunningProgram::BuiltProgram().c_str(), copy.c_str(), FALSE));
        {
            RunningProgram program(copy);
            EXPECT_EQ(TextOf(program.application()), title);
        }
        DeleteFileW(copy.c_str());
    }
}

// Each way of closing ends the program at once with status 0.
enum class Closing { ExitButton, CloseBox, AltF4, TaskbarClose };

class Closes : public Window, public testing::WithParamInterface<Closing> { };

TEST_P(Closes, WithStatusZero)
{
    const auto close = [&] {
        switch (GetParam()) {
        case Closing::ExitButton:
            Click(program.control(L"Button2"));
            break;
        case Closing::CloseBox: {
            // The close box is where the caption bar answers HTCLOSE.
            RECT outer {};
            GetWindowRect(program.form(), &outer);
            POINT corner {};
            ClientToScreen(program.form(), &corner);
            const int y = (outer.top + corner.y) / 2;
            POINT box { -1, y };
            for (int x = outer.right - 1; x > outer.left && box.x < 0; --x) {
                DWORD_PTR hit = 0;
                SendMessageTimeoutW(
                    program.form(), WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_BLOCK, 10000, &hit);
                if (hit == HTCLOSE)
                    box.x = x - 3;
            }
            ASSERT_GE(box.x, 0) << "no close box in the caption bar";
            ClickAtScreen(box);
            break;
        }
        case Closing::AltF4:
            PressKeys({ VK_MENU }, VK_F4);
            break;
        case Closing::TaskbarClose:
            PostMessageW(program.application(), WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
    };
    // The posted message is never lost, and is sent once.
    if (GetParam() == Closing::TaskbarClose)
        close();
    else
        program.inputUntil(close, [&] { return !program.running(); });
    EXPECT_EQ(program.waitForExit(), 0);
}

std::string ClosingName(const testing::TestParamInfo<Closing> &info)
{
    const char *const names[] = { "ExitButton", "CloseBox", "AltF4", "TaskbarClose" };
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryWay, Closes,
    testing::Values(Closing::ExitButton, Closing::CloseBox, Closing::AltF4, Closing::TaskbarClose),
    ClosingName);

} // namespace
