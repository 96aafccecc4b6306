// SPDX-License-Identifier: GPL-3.0-or-later
// The three calculators in the running window: the worked examples typed
// into the fields and read from the labels, the missing-data message and
// the standard error dialog with their texts, captions, icons and buttons,
// the key filter on typed text and the clipboard that is not filtered.
// The prefix has Russian settings, so the separator is the comma.

#include "RunningProgram.h"
#include "support/WorkedExamples.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

std::wstring Wide(const char *text)
{
    // The worked examples are UTF-8; their texts here are ASCII.
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

class Calculators : public testing::Test {
protected:
    HWND control(const wchar_t *name) { return program.control(name); }

    // Replaces a field's text as a user does: a click into it, the whole
    // text selected with Shift+Home from its end, and the new text typed.
    void enter(const wchar_t *field, const std::wstring &text)
    {
        const HWND edit = control(field);
        ASSERT_TRUE(
            program.inputUntil([&] { Click(edit); }, [&] { return program.focus() == edit; }));
        PressKey(VK_END);
        PressKeys({ VK_SHIFT }, VK_HOME);
        if (text.empty())
            PressKey(VK_DELETE);
        else
            TypeText(text);
        ASSERT_TRUE(program.waitFor([&] { return TextOf(edit) == text; })) << [&] {
            const std::wstring held = TextOf(edit);
            return "the field holds " + std::string(held.begin(), held.end());
        }();
    }

    // Replaces a field's text with `text` from the clipboard (Shift+Insert).
    void paste(const wchar_t *field, const std::wstring &text)
    {
        enter(field, L"");
        SetClipboardText(text);
        PressKeys({ VK_SHIFT }, VK_INSERT);
        ASSERT_TRUE(program.waitFor([&] { return TextOf(control(field)) == text; }));
    }

    // Clicks a calculate button and waits until the labels show the
    // results; a text "" is a label the click must leave alone.
    void calculate(const wchar_t *button,
        std::initializer_list<std::pair<const wchar_t *, std::wstring>> labels)
    {
        const auto shown = [&] {
            for (const auto &[label, text] : labels)
                if (TextOf(control(label)) != text)
                    return false;
            return true;
        };
        program.inputUntil([&] { Click(control(button)); }, shown);
        for (const auto &[label, text] : labels) {
            const std::wstring held = TextOf(control(label));
            EXPECT_EQ(held, text) << std::string(label, label + wcslen(label)) << " shows "
                                  << std::string(held.begin(), held.end());
        }
    }

    // Clicks `button`, expects one message box with these contents, closes
    // it with Enter as a user does, and expects the focus back on the button.
    void expectBox(
        const wchar_t *button, const std::wstring &caption, const std::wstring &text, bool icon)
    {
        program.inputUntil([&] { Click(control(button)); }, [&] { return program.dialog(); });
        const HWND box = program.waitForDialog();
        ASSERT_NE(box, nullptr) << "no message box after a click on "
                                << std::string(button, button + wcslen(button)) << "; a box "
                                << (program.dialog() ? "exists, inactive" : "does not exist")
                                << "; the focus is on control " << GetDlgCtrlID(program.focus());
        const DialogContents contents = ContentsOf(box);
        EXPECT_EQ(contents.caption, caption);
        EXPECT_EQ(contents.text, text);
        EXPECT_EQ(contents.icon, icon);
        EXPECT_EQ(contents.buttons, std::vector<int> { IDOK });
        // Modal to the whole program while it shows, and owned by its
        // window, so that the program keeps its one taskbar entry.
        EXPECT_FALSE(IsWindowEnabled(program.form()));
        EXPECT_EQ(GetWindow(box, GW_OWNER), program.form());
        EXPECT_EQ(program.taskbarWindows(), std::vector<HWND> { program.application() });
        PressKey(VK_RETURN);
        EXPECT_TRUE(program.waitFor([&] { return !IsWindow(box); }));
        EXPECT_TRUE(program.waitFor([&] { return program.focus() == control(button); }));
        EXPECT_TRUE(IsWindowEnabled(program.form()));
        EXPECT_EQ(program.dialog(), nullptr) << "a second box";
    }

    RunningProgram program;
};

// One worked example for each button shows its fields and labels wired;
// the examples in full are the calculators' tests (tests/calc/), which this
// build runs too.
TEST_F(Calculators, HeadsCutGivesAWorkedExample)
{
    const auto &example = worked::kHeadsCut[2];
    enter(L"Edit1", Wide(example.volume));
    enter(L"Edit2", Wide(example.strength));
    calculate(L"Button1",
        { { L"Label3", Wide(example.alcohol) + L"  лит." },
            { L"Label4", Wide(example.heads) + L"  мл." } });
    const auto &sugar = worked::kRawSpirit[1];
    enter(L"Edit3", Wide(sugar.sugar));
    calculate(L"Button3", { { L"Label7", Wide(sugar.heads) + L"  мл." } });
}

TEST_F(Calculators, DilutionGivesAWorkedExample)
{
    const auto &example = worked::kDilution[1];
    enter(L"Edit4", Wide(example.volume));
    enter(L"Edit5", Wide(example.strength));
    enter(L"Edit6", Wide(example.required));
    calculate(L"Button4",
        { { L"Label13", Wide(example.water) + L" литров" },
            { L"Label14", Wide(example.newVolume) + L" литров" } });
}

TEST_F(Calculators, BlendGivesAWorkedExample)
{
    const auto &example = worked::kBlend[2];
    enter(L"Edit7", Wide(example.firstVolume));
    enter(L"Edit8", Wide(example.firstStrength));
    enter(L"Edit9", Wide(example.secondVolume));
    enter(L"Edit10", Wide(example.secondStrength));
    calculate(L"Button5", { { L"Label30", Wide(example.mixture) + L"  гадусов" } });
}

TEST_F(Calculators, AResultLabelGrowsToTheRightFromItsLeftEdge)
{
    const RECT before = PlaceInParent(control(L"Label30"));
    enter(L"Edit7", L"1");
    enter(L"Edit8", L"40");
    enter(L"Edit9", L"2");
    enter(L"Edit10", L"96");
    calculate(L"Button5", { { L"Label30", L"77,3333333333333  гадусов" } });
    const RECT after = PlaceInParent(control(L"Label30"));
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_GT(after.right, before.right);
}

// The program's tooltip control, visible or not.
struct TipSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindTips(HWND window, LPARAM state)
{
    auto &search = *reinterpret_cast<TipSearch *>(state);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process && ClassOf(window) == L"tooltips_class32") {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// A result too long for the room up to its panel's edge is cut there, and
// the label's tooltip shows it whole; a result that fits has no tooltip.
TEST_F(Calculators, AResultCutAtThePanelsEdgeIsWholeInItsTooltip)
{
    enter(L"Edit1", L"1,23456789");
    enter(L"Edit2", L"40");
    calculate(L"Button1", { { L"Label3", L"0,493827156  лит." } });
    const HWND label = control(L"Label3");
    RECT panel {};
    GetClientRect(control(L"GroupBox1"), &panel);
    ASSERT_GT(PlaceInParent(label).right, panel.right) << "the result fits";

    DWORD process = 0;
    GetWindowThreadProcessId(program.form(), &process);
    TipSearch search { process, nullptr };
    EnumWindows(FindTips, reinterpret_cast<LPARAM>(&search));
    const HWND tips = search.found;
    ASSERT_NE(tips, nullptr);
    EXPECT_GE(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
    // The mouse comes to the label's visible part from elsewhere.
    RECT place {};
    GetWindowRect(label, &place);
    const POINT over { place.left + 5, (place.top + place.bottom) / 2 };
    EXPECT_TRUE(program.inputUntil(
        [&] {
            MoveMouseToScreen({ over.x, over.y + 60 });
            MoveMouseToScreen(over);
        },
        [&] { return IsWindowVisible(tips) && TextOf(tips) == TextOf(label); }))
        << "the tooltip shows " << [&] {
               const std::wstring shown = TextOf(tips);
               return std::string(shown.begin(), shown.end());
           }();

    enter(L"Edit1", L"1");
    calculate(L"Button1", { { L"Label3", L"0,4  лит." } });
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
}

// Every failure is shown once, the labels stay as they were, and the
// window goes on: the next calculation gives its result.
TEST_F(Calculators, MissingDataAndFailuresShowTheirBoxesAndChangeNothing)
{
    calculate(L"Button1", { { L"Label3", L"0  лит." }, { L"Label4", L"0  мл." } });

    enter(L"Edit1", L"");
    expectBox(L"Button1", L"КВАРНЕЛ!", L"Введи данные!", false);
    enter(L"Edit1", L"10");
    enter(L"Edit2", L"40,5");
    expectBox(L"Button1", L"kvarnel", L"'40,5' is not a valid integer value.", true);
    EXPECT_EQ(TextOf(control(L"Label3")), L"0  лит.");
    EXPECT_EQ(TextOf(control(L"Label4")), L"0  мл.");

    enter(L"Edit6", L"0");
    expectBox(L"Button4", L"КВАРНЕЛ!", L"Введи данные!", false);
    enter(L"Edit4", L"1,2,3");
    enter(L"Edit6", L"40");
    expectBox(L"Button4", L"kvarnel", L"'1,2,3' is not a valid floating point value.", true);

    // Both volumes 0: an invalid operation, then a fresh start.
    expectBox(L"Button5", L"kvarnel", L"Invalid floating point operation.", true);
    EXPECT_EQ(TextOf(control(L"Label30")), L"0");
    enter(L"Edit7", L"1");
    enter(L"Edit8", L"40");
    enter(L"Edit9", L"1");
    enter(L"Edit10", L"41");
    calculate(L"Button5", { { L"Label30", L"40,5  гадусов" } });

    // What cannot be typed can be pasted: a sum of volumes of 0, and a
    // volume beyond the double range.
    paste(L"Edit9", L"-1");
    expectBox(L"Button5", L"kvarnel", L"Floating point division by zero.", true);
    EXPECT_EQ(TextOf(control(L"Label30")), L"40,5  гадусов");
    paste(L"Edit1", L"1E1000");
    enter(L"Edit2", L"40");
    expectBox(L"Button1", L"kvarnel", L"Floating point overflow.", true);
    EXPECT_EQ(TextOf(control(L"Label3")), L"0  лит.");
}

TEST_F(Calculators, TypedKeysPassTheFilterAndTheClipboardDoesNot)
{
    // Letters, the full stop, the minus and the space are dropped; digits,
    // the comma and backspace act.
    enter(L"Edit1", L"");
    TypeText(L"a.- 5,x2");
    PressKey(VK_BACK);
    TypeText(L"7");
    ASSERT_TRUE(program.waitFor([&] { return TextOf(control(L"Edit1")) == L"5,7"; })) << [&] {
        const std::wstring held = TextOf(control(L"Edit1"));
        return std::string(held.begin(), held.end());
    }();

    // Ctrl+V comes as a character and is dropped; Shift+Insert pastes.
    SetClipboardText(L"abc");
    PressKeys({ VK_CONTROL }, 'V');
    TypeText(L"1");
    ASSERT_TRUE(program.waitFor([&] { return TextOf(control(L"Edit1")) == L"5,71"; }));
    PressKeys({ VK_SHIFT }, VK_INSERT);
    EXPECT_TRUE(program.waitFor([&] { return TextOf(control(L"Edit1")) == L"5,71abc"; }));
    // Enter and Escape in a field do nothing either.
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    TypeText(L"9");
    EXPECT_TRUE(program.waitFor([&] { return TextOf(control(L"Edit1")) == L"5,71abc9"; }));
    EXPECT_EQ(program.dialog(), nullptr);
}

} // namespace
