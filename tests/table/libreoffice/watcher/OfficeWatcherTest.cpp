// SPDX-License-Identifier: GPL-3.0-or-later
// The table button with a real office: one copy of the workbook, and no
// office left behind by the program, yet none of the user's ended.

#include "support/RealLibreOffice.h"

#include "app/qt/YieldTableLauncher.h"
#include "numbers/Failures.h"
#include "support/ChildProcesses.h"
#include "support/EnvironmentGuard.h"
#include "support/XvfbDisplay.h"
#include "table/LaunchFlow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace kvarnel;

namespace {

const char kOfficeRemote[] = KVARNEL_OFFICE_REMOTE;

class TableButton : public RealLibreOffice {
protected:
    // One press of the table button, in the test's folder; the one message
    // or the error text, if any.
    QString press(const QString &directory = {})
    {
        CalcPluginStarter starter(options);
        QString said;
        try {
            LaunchYieldTable(starter, LocalPath(directory.isEmpty() ? folder.path() : directory),
                [&](const QString &text) { said = text; });
        } catch (const kvarnel::Exception &failure) {
            said = QString::fromStdU16String(failure.message());
        }
        return said;
    }

    // What office_remote says of the test's office.
    QString remote(const QStringList &arguments)
    {
        QProcess process;
        process.start(QString::fromLatin1(kOfficeRemote),
            QStringList { QString::fromStdString(options.office.pipeName) } + arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString() << ": "
                                         << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QString workbook() const { return folder.filePath(QStringLiteral("tv_z.xls")); }

    std::vector<pid_t> offices() const { return ProcessesNaming(folder.path().toStdString()); }

    // Waits, up to a minute, until no process names the test's folder.
    bool allGone() const
    {
        for (int wait = 0; wait < 1200 && !offices().empty(); ++wait)
            QThread::msleep(50);
        return offices().empty();
    }

    // Whether one of the processes is the watcher.
    bool watched() const
    {
        for (pid_t process : offices())
            if (ReadProcFile("/proc/" + std::to_string(process) + "/comm") == "kvarnel-watch\n")
                return true;
        return false;
    }
};

TEST_F(TableButton, ASecondPressShowsTheDocumentOpenAlready)
{
    // The office names its documents by URL: a folder name that must be
    // escaped in one is found all the same.
    for (const char *place : { "", "Мои документы/Кварнел (копия) #1 %20" }) {
        const QString directory = folder.filePath(QString::fromUtf8(place));
        const QString copy = directory + QStringLiteral("/tv_z.xls");
        ASSERT_TRUE(QDir().mkpath(directory));
        ASSERT_TRUE(QFile::exists(copy) || QFile::copy(workbook(), copy));

        ASSERT_EQ(press(directory), QString()) << place;
        ASSERT_EQ(remote({ QStringLiteral("count"), copy }), QStringLiteral("1")) << place;
        remote({ QStringLiteral("new") }); // the user works in another document meanwhile
        ASSERT_EQ(remote({ QStringLiteral("active"), copy }), QStringLiteral("0")) << place;

        EXPECT_EQ(press(directory), QString()) << place;
        EXPECT_EQ(remote({ QStringLiteral("count"), copy }), QStringLiteral("1"))
            << place << ": a second copy of the workbook could be saved over the first";
        EXPECT_EQ(remote({ QStringLiteral("active"), copy }), QStringLiteral("1"))
            << place << ": the workbook's window is not the one in front";
    }
}

// However the user closes the workbook, the office the program started ends
// with its watcher, and none is left a zombie.
TEST_F(TableButton, ClosingTheWorkbookEndsTheOfficeTheProgramStarted)
{
    for (const char *how : { "closewindow", "closedoc", "close" }) {
        ASSERT_EQ(press(), QString()) << how;
        ASSERT_EQ(remote({ QStringLiteral("shown") }), QStringLiteral("1")) << how;
        EXPECT_TRUE(watched()) << how;
        remote({ QString::fromLatin1(how), workbook() });
        EXPECT_TRUE(allGone()) << how << ": left running\n"
                               << DescribeProcessesNaming(folder.path().toStdString());
        EXPECT_TRUE(ZombieChildren().empty()) << how;
    }
}

// The same on an X display, where the office has real windows to close.
TEST_F(TableButton, ClosingTheWorkbooksWindowOnADisplayEndsTheOffice)
{
    XvfbDisplay server;
    ASSERT_FALSE(server.name().isEmpty()) << server.failure().toStdString();
    EnvironmentGuard display;
    display.set("DISPLAY", server.name().toStdString()); // the office takes the display from us
    options.office.headless = false;

    ASSERT_EQ(press(), QString());
    ASSERT_EQ(remote({ QStringLiteral("shown") }), QStringLiteral("1"));
    EXPECT_EQ(press(), QString());
    EXPECT_EQ(remote({ QStringLiteral("count"), workbook() }), QStringLiteral("1"));
    remote({ QStringLiteral("closewindow"), workbook() });
    EXPECT_TRUE(allGone()) << DescribeProcessesNaming(folder.path().toStdString());
    EXPECT_TRUE(ZombieChildren().empty());
}

TEST_F(TableButton, AFailedPressLeavesNoOfficeRunning)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QString said = press(empty.path());
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("Таблица «"))) << said.toStdString();
    EXPECT_TRUE(allGone()) << DescribeProcessesNaming(folder.path().toStdString());
    EXPECT_TRUE(ZombieChildren().empty());
}

// A document the user opened in the office keeps it running when the
// workbook is closed.
TEST_F(TableButton, AnotherDocumentKeepsTheOfficeRunning)
{
    ASSERT_EQ(press(), QString());
    remote({ QStringLiteral("new") });
    remote({ QStringLiteral("closewindow"), workbook() });
    // Ending it would take the watcher a moment after the close: give it
    // time enough to be sure it does not.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(remote({ QStringLiteral("shown") }), QStringLiteral("1"));
    EXPECT_EQ(remote({ QStringLiteral("count"), workbook() }), QStringLiteral("0"));
    EXPECT_TRUE(watched());
}

// While a press is at work, the office is not ended under it; once the
// press is over, an end that was refused is carried out, unless the press
// left a document to show.
TEST_F(TableButton, APressHoldsOffTheOfficesEndUntilItIsOver)
{
    for (const bool opens : { true, false }) {
        CalcPluginStarter starter(options);
        std::unique_ptr<SpreadsheetApplication> calc = starter.start();
        ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
        EXPECT_EQ(remote({ QStringLiteral("quit") }), QStringLiteral("0")) << opens;
        if (opens) {
            calc->openWorkbook(WorkbookPath(LocalPath(folder.path())));
            calc->makeVisible();
        }
        calc.reset();
        if (opens) {
            EXPECT_EQ(remote({ QStringLiteral("count"), workbook() }), QStringLiteral("1"));
            remote({ QStringLiteral("close"), workbook() });
        }
        EXPECT_TRUE(allGone()) << opens << "\n"
                               << DescribeProcessesNaming(folder.path().toStdString());
    }
}

// An office that the user started, and the program only uses, is never
// ended by it.
TEST_F(TableButton, AnOfficeTheUserStartedIsNeverEnded)
{
    qint64 office = 0;
    ASSERT_TRUE(QProcess::startDetached(QString::fromLatin1(kOffice),
        { QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("--accept=pipe,name=") + QString::fromStdString(options.office.pipeName)
                + QStringLiteral(";urp;"),
            QStringLiteral("-env:UserInstallation=")
                + QString::fromStdString(options.office.profileUrl) },
        QString(), &office));
    // Bounded: until it accepts.
    bool accepting = false;
    for (int wait = 0; wait < 1200 && !accepting; ++wait) {
        QProcess probe;
        probe.start(QString::fromLatin1(kOfficeRemote),
            { QString::fromStdString(options.office.pipeName), QStringLiteral("shown") });
        accepting = probe.waitForFinished(60000) && probe.exitCode() == 0;
        if (!accepting)
            QThread::msleep(50);
    }
    ASSERT_TRUE(accepting);

    ASSERT_EQ(press(), QString());
    EXPECT_FALSE(watched()) << "the user's office is watched to be ended";
    remote({ QStringLiteral("closewindow"), workbook() });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(remote({ QStringLiteral("count"), workbook() }), QStringLiteral("0"));
    EXPECT_FALSE(offices().empty()) << "the user's office was ended";
}

} // namespace
