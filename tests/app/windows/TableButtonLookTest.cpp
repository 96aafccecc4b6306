// SPDX-License-Identifier: GPL-3.0-or-later
// The table button's face in each state, as the screen shows it, against
// the desktop's own drawing of a push button in that state: the visual
// style's (DrawThemeBackground), or the classic raised face where themes
// are off. The button is compared inside its content area, left of the
// glyph, where nothing but the face is drawn.

#include "RunningProgram.h"

#include <gtest/gtest.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The face as the desktop draws it at the button's size: the visual
// style's push button in `state`, or the classic one (`state` 0 or
// PBS_PRESSED). The colours of the column three pixels inside the content
// area's left edge, from the content's top to its bottom.
std::vector<COLORREF> DesktopFace(SIZE size, int state, bool themed)
{
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT face { 0, 0, size.cx, size.cy };
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    RECT content = face;
    if (themed) {
        const HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &face, &content);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(
            dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (state == PBS_PRESSED ? DFCS_PUSHED : 0));
        InflateRect(&content, -4, -4);
    }
    std::vector<COLORREF> column;
    for (int y = content.top + 1; y < content.bottom - 1; ++y)
        column.push_back(GetPixel(dc, content.left + 3, y));
    // The same rows' place, for reading the screen.
    column.insert(column.begin(), RGB(content.left + 3, content.top + 1, 0));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return column;
}

// The same column of the button on the screen.
std::vector<COLORREF> ShownFace(HWND button, const std::vector<COLORREF> &desktop)
{
    const Pixels pixels = PixelsOf(button);
    const int x = GetRValue(desktop.front());
    const int top = GetGValue(desktop.front());
    std::vector<COLORREF> column { desktop.front() };
    for (size_t row = 1; row < desktop.size(); ++row)
        column.push_back(pixels.at(x, top + static_cast<int>(row) - 1));
    return column;
}

void SetThemes(bool on)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                  L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", 0, nullptr, 0,
                  KEY_SET_VALUE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const std::wstring value = on ? L"1" : L"0";
    RegSetValueExW(key, L"ThemeActive", 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

class TableButtonLook : public testing::Test {
protected:
    void TearDown() override { SetThemes(true); }

    HWND button() const { return program->control(L"BitBtn1"); }
    HWND away() const { return program->control(L"Image1"); }

    bool showsFace(int state, bool themed) const
    {
        RECT client {};
        GetClientRect(button(), &client);
        const std::vector<COLORREF> desktop
            = DesktopFace({ client.right, client.bottom }, state, themed);
        return ShownFace(button(), desktop) == desktop;
    }

    // Waits until the button shows the desktop's face in `state`.
    void expectFace(int state, bool themed, const char *what) const
    {
        EXPECT_TRUE(program->waitFor([&] { return showsFace(state, themed); }))
            << what << ": the button's face is not the desktop's";
    }

    // The left button held down over the button.
    void pressOver(int state, bool themed) const
    {
        EXPECT_TRUE(program->inputUntil(
            [&] {
                MoveMouseTo(button());
                LeftButton(true);
            },
            [&] { return showsFace(state, themed); }))
            << "pressed: the button's face is not the desktop's";
    }

    // Let go elsewhere, which presses nothing; the button keeps the focus.
    void letGoElsewhere() const
    {
        MoveMouseTo(away());
        LeftButton(false);
        EXPECT_TRUE(program->waitFor([&] { return program->focus() == button(); }));
    }

    std::unique_ptr<RunningProgram> program;
};

TEST_F(TableButtonLook, IsTheVisualStylesPushButtonInEachState)
{
    program = std::make_unique<RunningProgram>();
    ASSERT_TRUE(IsThemeActive()) << "no visual style in this prefix";
    // The mouse elsewhere, the focus in Edit1.
    MoveMouseTo(away());
    expectFace(PBS_NORMAL, true, "normal");

    // Focused from the keyboard (Shift+Tab from Edit1): the default button's face.
    PressKeys({ VK_SHIFT }, VK_TAB);
    ASSERT_TRUE(program->waitFor([&] { return program->focus() == button(); }));
    expectFace(PBS_DEFAULTED, true, "focused");
    PressKey(VK_TAB);
    ASSERT_TRUE(program->waitFor([&] { return program->focus() != button(); }));
    expectFace(PBS_NORMAL, true, "left by Tab");

    EXPECT_TRUE(program->inputUntil(
        [&] {
            MoveMouseTo(away());
            MoveMouseTo(button());
        },
        [&] { return showsFace(PBS_HOT, true); }))
        << "hot: the button's face is not the desktop's";

    pressOver(PBS_PRESSED, true);
    letGoElsewhere();
    expectFace(PBS_DEFAULTED, true, "let go elsewhere");
    EXPECT_EQ(program->dialog(), nullptr);

    PressKey(VK_TAB);
    ASSERT_TRUE(program->waitFor([&] { return program->focus() != button(); }));
    EnableWindow(button(), FALSE);
    expectFace(PBS_DISABLED, true, "disabled");
    EnableWindow(button(), TRUE);
    expectFace(PBS_NORMAL, true, "enabled again");
}

TEST_F(TableButtonLook, IsTheClassicRaisedFaceWhereThemesAreOff)
{
    SetThemes(false);
    program = std::make_unique<RunningProgram>();
    MoveMouseTo(away());
    expectFace(0, false, "normal");
    pressOver(PBS_PRESSED, false);
    letGoElsewhere();
    expectFace(0, false, "let go elsewhere");
    EXPECT_EQ(program->dialog(), nullptr);
}

} // namespace
