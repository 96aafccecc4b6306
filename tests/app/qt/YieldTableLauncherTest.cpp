// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt window's side of the table button: one press through each of its
// paths reaches the flow (whose cases are tests/table/LaunchFlowTest.cpp)
// and the window's pointer and message.

#include "app/qt/YieldTableLauncher.h"
#include "numbers/Failures.h"
#include "support/DialogWatcher.h"
#include "support/RecordingSpreadsheet.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

using Calls = std::vector<std::string>;
using RecordingSpreadsheet::Recording;
using RecordingStarter = RecordingSpreadsheet::Starter;

class Launcher : public testing::Test {
protected:
    void press(const std::string &directory)
    {
        RecordingStarter starter(recording);
        LaunchYieldTable(starter, directory, [this](const QString &text) { messages << text; });
    }
    Recording recording;
    QStringList messages;
};

TEST_F(Launcher, StartsOpensAndShowsInThatOrder)
{
    press("/home/user/spirits");
    EXPECT_EQ(recording.calls,
        (Calls { "start", "open /home/user/spirits/tv_z.xls", "show", "release" }));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(recording.alive, 0);
}

TEST_F(Launcher, SaysOnceThatTheApplicationCannotStart)
{
    recording.failStart = true;
    press("/home/user");
    EXPECT_EQ(recording.calls, Calls { "start" }); // no path, no member call
    EXPECT_EQ(messages, QStringList { QString::fromUtf8("Не удается запустить MS Excel!") });
}

TEST_F(Launcher, AFailedOpenReachesTheCallerAndShowsNothing)
{
    recording.failOpen = u"The workbook '/w/tv_z.xls' was not found";
    try {
        press("/w");
        FAIL() << "no failure";
    } catch (const kvarnel::Exception &failure) {
        EXPECT_EQ(failure.message(), recording.failOpen);
    }
    EXPECT_EQ(recording.calls, (Calls { "start", "open /w/tv_z.xls", "release" }));
    EXPECT_EQ(recording.alive, 0) << "released before the error is shown";
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer ends with the press";
}

TEST_F(Launcher, ThePointerShowsThatTheProgramIsBusyMeanwhile)
{
    class CursorStarter : public SpreadsheetStarter {
    public:
        std::unique_ptr<SpreadsheetApplication> start() override
        {
            busy = QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            return nullptr;
        }
        bool busy = false;
    } starter;
    LaunchYieldTable(starter, "/", [](const QString &) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no busy pointer over the message";
    });
    EXPECT_TRUE(starter.busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(LauncherMessage, HasNoIconOneOkAndTheApplicationTitle)
{
    DialogWatcher dialogs(DialogWatcher::Close::PressEscape); // Esc closes it as OK does
    ShowLauncherMessage(QString::fromUtf8("Не удается запустить MS Excel!"));
    ASSERT_EQ(dialogs.seen().size(), 1u);
    const SeenDialog &box = dialogs.seen().front();
    EXPECT_EQ(box.title, QStringLiteral("Kvarnel"));
    EXPECT_EQ(box.text, QString::fromUtf8("Не удается запустить MS Excel!"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QStringList { QStringLiteral("OK") });
    EXPECT_TRUE(box.applicationModal);
}

} // namespace
