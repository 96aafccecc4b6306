// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator comes from the user's regional settings: the
// setting is changed as the control panel changes it (SetLocaleInfo, then
// WM_SETTINGCHANGE "intl" to every window). This prefix has Russian
// settings; each test puts the comma back at its end.
//
// Where wine differs from Windows: wine 8 reads a process's regional
// settings once, when it starts, and keeps them (kernelbase caches each
// value), so a running program under wine answers the old separator after
// the notice, where Windows answers the new one. The switch is therefore
// tested here at start-up, and the notice while the program runs only for
// being handled: the program reads the settings again and goes on.

#include "RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void SetSeparator(const wchar_t *separator)
{
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
        SMTO_ABORTIFHUNG, 10000, &result);
}

class RegionalSettings : public testing::Test {
protected:
    void SetUp() override { SetSeparator(L","); }
    void TearDown() override { SetSeparator(L","); }

    void enter(const wchar_t *field, const std::wstring &text)
    {
        const HWND edit = program->control(field);
        ASSERT_TRUE(
            program->inputUntil([&] { Click(edit); }, [&] { return program->focus() == edit; }));
        PressKey(VK_END);
        PressKeys({ VK_SHIFT }, VK_HOME);
        TypeText(text);
        ASSERT_TRUE(program->waitFor([&] { return TextOf(edit) == text; }));
    }

    bool shows(const wchar_t *label, const std::wstring &text)
    {
        return program->waitFor([&] { return TextOf(program->control(label)) == text; });
    }

    // Clicks the first calculate button and expects the absolute alcohol's
    // label to show `alcohol`.
    void calculate(const std::wstring &alcohol)
    {
        const HWND label = program->control(L"Label3");
        EXPECT_TRUE(program->inputUntil([&] { Click(program->control(L"Button1")); },
            [&] { return TextOf(label) == alcohol; }));
    }

    std::unique_ptr<RunningProgram> program;
};

TEST_F(RegionalSettings, TheNoticeWhileRunningReadsThemAgain)
{
    program = std::make_unique<RunningProgram>();
    enter(L"Edit1", L"1,5");
    enter(L"Edit2", L"37");
    calculate(L"0,555  лит.");
    // The notice for the regional settings and one for another section.
    SetSeparator(L",");
    DWORD_PTR result = 0;
    SendMessageTimeoutW(program->form(), WM_SETTINGCHANGE, 0,
        reinterpret_cast<LPARAM>(L"WindowMetrics"), SMTO_ABORTIFHUNG, 10000, &result);
    enter(L"Edit1", L"3");
    enter(L"Edit2", L"33");
    calculate(L"0,99  лит.");
    EXPECT_TRUE(shows(L"Label4", L"49,5  мл."));
}

TEST_F(RegionalSettings, AreReadAtStartUp)
{
    SetSeparator(L".");
    program = std::make_unique<RunningProgram>();
    // Results are written with the full stop, which still cannot be typed,
    // and a typed comma no longer reads.
    enter(L"Edit1", L"3");
    TypeText(L".");
    enter(L"Edit2", L"33");
    EXPECT_EQ(TextOf(program->control(L"Edit1")), L"3");
    calculate(L"0.99  лит.");
    EXPECT_TRUE(shows(L"Label4", L"49.5  мл."));
    enter(L"Edit1", L"1,5");
    program->inputUntil(
        [&] { Click(program->control(L"Button1")); }, [&] { return program->dialog(); });
    const HWND box = program->waitForDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ContentsOf(box).text, L"'1,5' is not a valid floating point value.");
    PressKey(VK_RETURN);
    ASSERT_TRUE(program->waitFor([&] { return !IsWindow(box); }));
    EXPECT_EQ(TextOf(program->control(L"Label3")), L"0.99  лит.");
}

} // namespace
