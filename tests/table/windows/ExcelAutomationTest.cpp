// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnteredFolder.h"
#include "StandIn.h"

#include "numbers/ErrorText.h"
#include "table/windows/ExcelAutomation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace kvarnel;

namespace {

using Calls = std::vector<std::wstring>;

// A press as the launcher in this program makes it: first the creation
// request, which the watch of this program's own CoCreateInstance sees,
// then what the stand-in records (FullPress).
Calls PressWithItsCreation(const std::wstring &path)
{
    Calls calls = FullPress(path);
    calls.insert(calls.begin(), ExpectedCreationRequest());
    return calls;
}

class ExcelAutomation : public testing::Test {
protected:
    StandIn server;
    StandInBehaviour behaviour = StandInWorking();
};

TEST_F(ExcelAutomation, StartsOpensAndShowsWithTheExactCallsThenReleasesEverything)
{
    const StandIn::Press press = server.press(behaviour);
    EXPECT_TRUE(press.messages.empty());
    EXPECT_EQ(press.error, u"");
    EXPECT_EQ(server.calls(), PressWithItsCreation(ExpectedWorkbookPath()));
    EXPECT_EQ(server.liveObjects(), 0);
}

TEST_F(ExcelAutomation, EachPressCreatesAndLooksUpAfresh)
{
    server.press(behaviour);
    server.pressAgain();
    Calls twice = PressWithItsCreation(ExpectedWorkbookPath());
    const Calls once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(server.calls(), twice);
    EXPECT_EQ(server.liveObjects(), 0);
}

TEST_F(ExcelAutomation, TheRootOfADriveGivesTwoBackslashesInARow)
{
    wchar_t previous[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    server.press(behaviour);
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(server.openCall(), ExpectedOpenCall(L"C:\\\\tv_z.xls"));
}

TEST_F(ExcelAutomation, ThePathIsOfTheCurrentDirectoryOnceTheApplicationIsCreated)
{
    const EnteredFolder before(L"Kvarnel before\\the start");
    ASSERT_TRUE(before.entered());
    // An in-process server may change the process's current directory as
    // it starts; the workbook is looked for where the process is once the
    // application object exists.
    const std::wstring after = before.path().substr(0, before.path().rfind(L'\\'));
    behaviour.creationDirectory = after.c_str();
    server.press(behaviour);
    EXPECT_EQ(server.calls(), PressWithItsCreation(after + L"\\tv_z.xls"));
}

TEST_F(ExcelAutomation, ACreationThatFailsSaysSoOnceAndAsksNothingMore)
{
    struct Case {
        const char *what;
        HRESULT classObject;
        HRESULT creation;
    };
    const Case cases[] = {
        { "the class object refused", CLASS_E_CLASSNOTAVAILABLE, S_OK },
        { "the instance refused", E_NOINTERFACE, E_NOINTERFACE },
        { "the server cannot start", S_OK, CO_E_SERVER_EXEC_FAILURE },
        { "the creation fails", S_OK, E_FAIL },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        behaviour.classObject = c.classObject;
        behaviour.creation = c.creation;
        const StandIn::Press press = server.press(behaviour);
        EXPECT_EQ(
            press.messages, std::vector<std::u16string> { u"Не удается запустить MS Excel!" });
        EXPECT_EQ(press.error, u"") << "no second dialog";
        for (const std::wstring &call : server.calls())
            EXPECT_EQ(call.find(L"GetIDsOfNames"), std::wstring::npos) << "no member was asked for";
        EXPECT_EQ(server.liveObjects(), 0);
    }
}

TEST_F(ExcelAutomation, AMemberTheServerDoesNotKnowIsNamedAndEndsThePress)
{
    struct Case {
        StandInMember StandInBehaviour::*member;
        const char16_t *error;
        std::size_t callsMade; // before the releases
    };
    const Case cases[] = {
        { &StandInBehaviour::workbooks, u"Method 'WorkBooks' not supported by automation object.",
            3 },
        { &StandInBehaviour::open, u"Method 'Open' not supported by automation object.", 5 },
        { &StandInBehaviour::visible, u"Method 'visible' not supported by automation object.", 7 },
    };
    for (const Case &c : cases) {
        behaviour = StandInWorking();
        (behaviour.*c.member).lookup = DISP_E_UNKNOWNNAME;
        const StandIn::Press press = server.press(behaviour);
        EXPECT_EQ(press.error, c.error);
        EXPECT_TRUE(press.messages.empty());
        Calls expected = PressWithItsCreation(ExpectedWorkbookPath());
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.callsMade),
            expected.end() - (c.callsMade > 3 ? 2 : 1));
        EXPECT_EQ(server.calls(), expected);
        EXPECT_EQ(server.liveObjects(), 0);
    }
}

// The exception record comes filled, or with only its deferred fill-in,
// which the caller calls to fill it; its strings are the caller's to free
// either way (every press checks that).
const bool kFilledLater[] = { false, true };

TEST_F(ExcelAutomation, AnOpenThatRaisesShowsTheServersDescriptionAndNeverShows)
{
    for (const bool deferred : kFilledLater) {
        SCOPED_TRACE(deferred ? "filled in later" : "filled");
        behaviour.open.invoke = DISP_E_EXCEPTION;
        behaviour.open.description = L"Не удается найти файл tv_z.xls.\r\n  ";
        behaviour.open.code = static_cast<SCODE>(0x800A03EC);
        behaviour.open.deferred = deferred;
        const StandIn::Press press = server.press(behaviour);
        // Trailing spaces, line ends and full stops go; the dialog adds its own.
        EXPECT_EQ(press.error, u"Не удается найти файл tv_z.xls.");
        Calls expected = PressWithItsCreation(ExpectedWorkbookPath());
        expected.erase(expected.begin() + 6, expected.begin() + 8); // no "visible"
        if (deferred)
            expected.insert(expected.begin() + 6, L"deferred fill-in");
        EXPECT_EQ(server.calls(), expected);
        EXPECT_EQ(server.liveObjects(), 0);
    }
}

// The text of a failing result: the system's message, trimmed, or the
// code in hexadecimal.
std::u16string SystemText(HRESULT code)
{
    return kvarnel::ErrorDialogText(AutomationErrorText(code));
}

TEST_F(ExcelAutomation, AnExceptionWithoutADescriptionIsToldByItsCode)
{
    for (const bool deferred : kFilledLater) {
        for (const wchar_t *description :
            { static_cast<const wchar_t *>(nullptr), L"", L" .\r\n" }) {
            SCOPED_TRACE(deferred ? "filled in later" : "filled");
            behaviour.open.invoke = DISP_E_EXCEPTION;
            behaviour.open.description = description;
            behaviour.open.code = E_ACCESSDENIED;
            behaviour.open.deferred = deferred;
            EXPECT_EQ(server.press(behaviour).error, SystemText(E_ACCESSDENIED));
            EXPECT_EQ(server.liveObjects(), 0);
        }
    }
}

TEST_F(ExcelAutomation, EveryOtherFailingResultIsToldByTheSystemsMessage)
{
    struct Case {
        StandInMember StandInBehaviour::*member;
        bool lookup;
        HRESULT code;
    };
    const Case cases[] = {
        { &StandInBehaviour::workbooks, true, E_OUTOFMEMORY },
        { &StandInBehaviour::workbooks, false, E_FAIL },
        // Not negative, but not zero either: a failure all the same.
        { &StandInBehaviour::workbooks, false, S_FALSE },
        { &StandInBehaviour::open, false, DISP_E_TYPEMISMATCH },
        { &StandInBehaviour::visible, false, E_ACCESSDENIED },
        { &StandInBehaviour::visible, true, static_cast<HRESULT>(0x8004ABCD) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned long>(c.code));
        behaviour = StandInWorking();
        (c.lookup ? (behaviour.*c.member).lookup : (behaviour.*c.member).invoke) = c.code;
        const StandIn::Press press = server.press(behaviour);
        EXPECT_EQ(press.error, SystemText(c.code));
        EXPECT_TRUE(press.messages.empty());
        EXPECT_EQ(server.liveObjects(), 0);
        const Calls calls = server.calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kVisible),
            c.member == &StandInBehaviour::visible && !c.lookup ? 1 : 0);
    }
}

TEST_F(ExcelAutomation, WorkbooksThatAreNotAnObjectAreAFailureNotACrash)
{
    behaviour.workbooksType = VT_EMPTY;
    const StandIn::Press press = server.press(behaviour);
    EXPECT_EQ(press.error, SystemText(DISP_E_TYPEMISMATCH));
    EXPECT_EQ(server.liveObjects(), 0);
}

TEST(AutomationErrorText, IsTheSystemsMessageTrimmedOrTheCodeInHexadecimal)
{
    // A code the system has a message for: that message, less its trailing
    // line end and full stop.
    const std::u16string denied = AutomationErrorText(E_ACCESSDENIED);
    ASSERT_FALSE(denied.empty());
    EXPECT_NE(denied.substr(0, 9), u"OLE error");
    EXPECT_GT(denied.back(), u' ');
    EXPECT_NE(denied.back(), u'.');
    wchar_t *system = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(E_ACCESSDENIED), 0, reinterpret_cast<wchar_t *>(&system), 0,
        nullptr);
    ASSERT_NE(system, nullptr);
    const std::u16string whole(system, system + wcslen(system));
    LocalFree(system);
    EXPECT_EQ(whole.substr(0, denied.size()), denied);
    EXPECT_EQ(whole.find_first_not_of(u" .\r\n\t", denied.size()), std::u16string::npos);

    // A code it has none for.
    EXPECT_EQ(AutomationErrorText(static_cast<long>(0x8004ABCD)), u"OLE error 8004ABCD");
    EXPECT_EQ(AutomationErrorText(static_cast<long>(0xA0000001)), u"OLE error A0000001");
}

} // namespace
