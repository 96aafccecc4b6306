// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's flow against a recording stand-in for the spreadsheet
// application, without a window toolkit: every front end's build runs it.

#include "table/LaunchFlow.h"
#include "numbers/Failures.h"
#include "numbers/Utf.h"
#include "support/RecordingSpreadsheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kvarnel;

namespace {

using Calls = std::vector<std::string>;
using RecordingSpreadsheet::Path;
using RecordingSpreadsheet::Recording;
using RecordingStarter = RecordingSpreadsheet::Starter;

class LaunchFlow : public testing::Test {
protected:
    // One press in `directory`, the window's callbacks recorded beside the
    // application's calls.
    void press(const std::string &directory)
    {
        RecordingStarter starter(recording);
        LaunchFeedback feedback;
        feedback.showMessage = [this](const std::u16string &text) {
            recording.calls.push_back("message " + ToUtf8(text));
        };
        feedback.beginBusy = [this] { recording.calls.push_back("busy"); };
        feedback.endBusy = [this] { recording.calls.push_back("idle"); };
        RunLaunchFlow(
            starter,
            [this, directory] {
                recording.calls.push_back("directory");
                return Path(directory);
            },
            feedback);
    }
    Recording recording;
};

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string Joined(const std::string &directory)
{
    return directory + kSeparator + "tv_z.xls";
}

TEST_F(LaunchFlow, StartsOpensAndShowsInThatOrderUnderTheBusyPointer)
{
    press("home");
    EXPECT_EQ(recording.calls,
        (Calls { "busy", "start", "idle", "busy", "directory", "open " + Joined("home"), "show",
            "idle", "release" }));
    EXPECT_EQ(recording.alive, 0);
}

TEST_F(LaunchFlow, SaysOnceThatTheApplicationCannotStartAndReadsNoDirectory)
{
    recording.failStart = true;
    press("home");
    // The message is shown without the busy pointer over it.
    EXPECT_EQ(recording.calls,
        (Calls { "busy", "start", "idle", "message Не удается запустить MS Excel!" }));
}

TEST_F(LaunchFlow, AFailedOpenReachesTheCallerReleasedAndNotShown)
{
    recording.failOpen = u"The workbook 'w/tv_z.xls' was not found";
    try {
        press("w");
        FAIL() << "no failure";
    } catch (const Exception &failure) {
        EXPECT_EQ(failure.message(), recording.failOpen);
    }
    EXPECT_EQ(recording.calls,
        (Calls { "busy", "start", "idle", "busy", "directory", "open " + Joined("w"), "idle",
            "release" }));
    EXPECT_EQ(recording.alive, 0) << "released before the error is shown";
}

TEST_F(LaunchFlow, AnUnreadableDirectoryIsAnErrorAfterTheStart)
{
    RecordingStarter starter(recording);
    LaunchFeedback feedback;
    feedback.showMessage = [](const std::u16string &) { ADD_FAILURE() << "a message"; };
    try {
        RunLaunchFlow(
            starter, []() -> PathText { throw Exception(u"Не удалось узнать текущую папку"); },
            feedback);
        ADD_FAILURE() << "no failure";
    } catch (const Exception &failure) {
        EXPECT_EQ(failure.message(), u"Не удалось узнать текущую папку");
    }
    EXPECT_EQ(recording.calls, (Calls { "start", "release" }));
}

TEST_F(LaunchFlow, EachPressIsIndependent)
{
    press("a");
    const Calls first = recording.calls;
    press("a");
    ASSERT_EQ(recording.calls.size(), 2 * first.size());
    EXPECT_EQ(Calls(recording.calls.begin() + first.size(), recording.calls.end()), first);
}

TEST(WorkbookPath, JoinsByPlainConcatenation)
{
#ifdef _WIN32
    const std::pair<const char *, const char *> cases[] = {
        { "C:\\Spirits", "C:\\Spirits\\tv_z.xls" },
        { "C:\\", "C:\\\\tv_z.xls" }, // the root keeps its own separator: two in a row
        { "\\\\server\\share", "\\\\server\\share\\tv_z.xls" },
    };
#else
    const std::pair<const char *, const char *> cases[] = {
        { "/", "//tv_z.xls" }, // the root keeps its own separator: two in a row
        { "/home/пользователь/Самогон", "/home/пользователь/Самогон/tv_z.xls" },
        { "/tmp/a b/it's \"x\"; $(rm -rf ~) `id` *",
            "/tmp/a b/it's \"x\"; $(rm -rf ~) `id` */tv_z.xls" },
        { "/tmp/trailing/", "/tmp/trailing//tv_z.xls" },
    };
#endif
    for (const auto &[directory, path] : cases)
        EXPECT_EQ(WorkbookPath(Path(directory)), Path(path)) << directory;
}

} // namespace
