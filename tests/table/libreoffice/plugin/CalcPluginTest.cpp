// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RealLibreOffice.h"

#include "app/qt/YieldTableLauncher.h"
#include "numbers/Failures.h"
#include "support/ChildProcesses.h"
#include "support/EnvironmentGuard.h"
#include "support/OfficeProcesses.h"
#include "support/XvfbDisplay.h"
#include "table/LaunchFlow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>

using namespace kvarnel;

namespace {

TEST_F(RealLibreOffice, OpensTheWorkbookAndShowsIt)
{
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    EXPECT_NO_THROW(calc->openWorkbook(WorkbookPath(LocalPath(folder.path()))));
    EXPECT_NO_THROW(calc->makeVisible());
    calc.reset(); // releasing closes nothing: a second press works the same way
    std::unique_ptr<SpreadsheetApplication> again = starter.start();
    ASSERT_NE(again, nullptr) << starter.lastFailure().toStdString();
    EXPECT_NO_THROW(again->openWorkbook(WorkbookPath(LocalPath(folder.path()))));
}

TEST_F(RealLibreOffice, AMissingWorkbookSaysSoAndNamesItsPath)
{
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    const std::string missing
        = WorkbookPath(LocalPath(folder.filePath(QStringLiteral("нет такой"))));
    try {
        calc->openWorkbook(missing);
        FAIL() << "opened a missing workbook";
    } catch (const kvarnel::Exception &failure) {
        const QString text = QString::fromStdU16String(failure.message());
        EXPECT_EQ(text,
            QString::fromUtf8("Таблица «") + QFile::decodeName(QByteArray::fromStdString(missing))
                + QString::fromUtf8("» не найдена"));
    }
}

TEST_F(RealLibreOffice, AnOfficeThatCannotBeFoundOrExitsAtOnceCannotStart)
{
    for (const char *program : { "/nonexistent/soffice", "/bin/false" }) {
        options.office.officeProgram = program;
        CalcPluginStarter starter(options);
        QStringList messages;
        LaunchYieldTable(
            starter, LocalPath(folder.path()), [&](const QString &text) { messages << text; });
        EXPECT_EQ(messages, QStringList { QString::fromUtf8("Не удается запустить MS Excel!") })
            << program;
    }
}

TEST_F(RealLibreOffice, WithoutThePlugInNothingCanStart)
{
    options.pluginPath = folder.filePath(QStringLiteral("libkvarnel_calc.so"));
    CalcPluginStarter starter(options);
    EXPECT_EQ(starter.start(), nullptr);
}

// On a real X display the Calc window with the workbook is mapped.
TEST_F(RealLibreOffice, TheWorkbookWindowAppearsOnTheDisplay)
{
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    ASSERT_FALSE(xwininfo.isEmpty()) << "xwininfo is needed";
    XvfbDisplay server;
    ASSERT_FALSE(server.name().isEmpty()) << server.failure().toStdString();
    EnvironmentGuard display;
    display.set("DISPLAY", server.name().toStdString()); // the office takes the display from us

    options.office.headless = false;
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString() << "\n"
                             << DescribeProcessesNaming(folder.path().toStdString())
                             << "\nthe display " << server.name().toStdString()
                             << (XvfbDisplay::Serves(server.name()) ? " serves clients"
                                                                    : " serves no client");
    calc->openWorkbook(WorkbookPath(LocalPath(folder.path())));
    calc->makeVisible();
    calc.reset();

    bool mapped = false;
    for (int attempt = 0; attempt < 100 && !mapped; ++attempt) {
        QProcess list;
        list.start(xwininfo,
            { QStringLiteral("-display"), server.name(), QStringLiteral("-root"),
                QStringLiteral("-tree") });
        list.waitForFinished(10000);
        for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
            if (line.contains("tv_z.xls")) {
                QProcess window;
                window.start(xwininfo,
                    { QStringLiteral("-display"), server.name(), QStringLiteral("-id"),
                        QString::fromLatin1(line.trimmed().split(' ').first()) });
                window.waitForFinished(10000);
                mapped = mapped || window.readAllStandardOutput().contains("IsViewable");
            }
        }
        if (!mapped)
            QThread::msleep(100);
    }
    EXPECT_TRUE(mapped) << "no viewable window for tv_z.xls";
    // The office goes before its display does.
    KillProcessesNaming(folder.path().toStdString());
}

// An office that the user quits (here: that is killed) after a press is
// reaped at once, not left as a zombie of the program until it exits.
TEST_F(RealLibreOffice, AnOfficeThatEndsIsNotLeftAZombieOfTheProgram)
{
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    calc->openWorkbook(WorkbookPath(LocalPath(folder.path())));
    // Looked for while the press holds the office: once it is over, an
    // office that shows nothing may end by itself before the look.
    const std::vector<pid_t> offices = ProcessesNaming(folder.path().toStdString());
    calc.reset();
    ASSERT_FALSE(offices.empty());
    for (pid_t office : offices)
        EXPECT_NE(ReadProcessStatus(office).parent, ::getpid()) << "the office is our child";
    KillProcessesNaming(folder.path().toStdString());
    for (pid_t office : offices)
        for (int wait = 0; wait < 300 && ReadProcessStatus(office).state != '?'; ++wait)
            QThread::msleep(20);
    for (pid_t office : offices)
        EXPECT_EQ(ReadProcessStatus(office).state, '?') << "office " << office << " is not reaped";
    EXPECT_TRUE(ZombieChildren().empty());
}

// An office that goes in the middle of a press makes the next call fail
// with an error; writing to its closed pipe does not end the program.
TEST_F(RealLibreOffice, AnOfficeThatGoesMidPressIsAnErrorNotTheProgramsEnd)
{
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    calc->openWorkbook(WorkbookPath(LocalPath(folder.path())));
    const std::vector<pid_t> offices = ProcessesNaming(folder.path().toStdString());
    ASSERT_FALSE(offices.empty());
    KillProcessesNaming(folder.path().toStdString());
    for (pid_t office : offices)
        for (int wait = 0; wait < 300 && ReadProcessStatus(office).state != '?'; ++wait)
            QThread::msleep(20);
    EXPECT_THROW(calc->makeVisible(), kvarnel::Exception);
    calc.reset();
    // Whether the bridge or a write sees the office gone first is a race;
    // a write to a pipe whose reader has gone, as UNO's writes are, must
    // fail and leave the program running.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ::close(ends[1]);
    EXPECT_EQ(::write(ends[0], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[0]);
}

// The office's locale decides how it maps a file URL to a file name: where
// the user's locale is not installed, it is started with one it can use, and
// a folder named in Cyrillic still opens.
TEST_F(RealLibreOffice, ACyrillicFolderOpensWhereTheUsersLocaleIsNotInstalled)
{
    const QString cyrillic = folder.filePath(QString::fromUtf8("Документы/Кварнел"));
    ASSERT_TRUE(QDir().mkpath(cyrillic));
    ASSERT_TRUE(QFile::copy(
        folder.filePath(QStringLiteral("tv_z.xls")), cyrillic + QStringLiteral("/tv_z.xls")));
    EnvironmentGuard locale;
    locale.unset("LC_ALL");
    locale.unset("LC_CTYPE");
    locale.unset("LANGUAGE");
    locale.set("LANG", "xx_XX.UTF-8"); // a locale no machine has

    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    EXPECT_NO_THROW(calc->openWorkbook(WorkbookPath(LocalPath(cyrillic))));
}

// Why the office did not start goes to standard error through the
// logging category; the user sees only the one message.
TEST_F(RealLibreOffice, WhyTheOfficeDidNotStartIsLogged)
{
    const QString fakeOffice = folder.filePath(QStringLiteral("soffice"));
    {
        QFile script(fakeOffice);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 3\n");
    }
    ASSERT_TRUE(QFile::setPermissions(fakeOffice, QFile::ReadOwner | QFile::ExeOwner));
    struct Case {
        std::string officeProgram;
        QString pluginPath;
        const char *reason;
    } cases[] = {
        { "/nonexistent/soffice", options.pluginPath,
            "LibreOffice не найден: нет программы /nonexistent/soffice" },
        { fakeOffice.toStdString(), options.pluginPath, "завершился с кодом 3 при запуске" },
        { options.office.officeProgram, folder.filePath(QStringLiteral("none.so")),
            "не удалось открыть модуль" },
    };
    for (const Case &c : cases) {
        options.office.officeProgram = c.officeProgram;
        options.pluginPath = c.pluginPath;
        CalcPluginStarter starter(options);
        QStringList messages;
        const QStringList logged = LoggedBy("kvarnel.spreadsheet", [&] {
            LaunchYieldTable(
                starter, LocalPath(folder.path()), [&](const QString &text) { messages << text; });
        });
        EXPECT_EQ(messages, QStringList { QString::fromUtf8("Не удается запустить MS Excel!") });
        ASSERT_EQ(logged.size(), 1) << c.reason;
        EXPECT_TRUE(logged.front().contains(QString::fromUtf8(c.reason)))
            << logged.front().toStdString();
    }
    EXPECT_TRUE(ZombieChildren().empty());
}

} // namespace

namespace {

using Clock = std::chrono::steady_clock;

// Holds the test's office still (SIGSTOP), as an office that hangs is: it
// takes connections and answers nothing. Its watcher goes on.
std::vector<pid_t> StopTheOffice(const std::string &marker)
{
    std::vector<pid_t> stopped;
    for (pid_t process : ProcessesNaming(marker))
        if (ReadProcFile("/proc/" + std::to_string(process) + "/comm") != "kvarnel-watch\n") {
            ::kill(process, SIGSTOP);
            stopped.push_back(process);
        }
    return stopped;
}

void GoOn(const std::vector<pid_t> &stopped)
{
    for (pid_t process : stopped)
        ::kill(process, SIGCONT);
}

// Runs `step` in the application's event loop, as a press runs in the
// window's, and has the application quit (the window closed) a second
// later. A process that is still there once `step` is over exits with
// status 5: nothing ended it.
[[noreturn]] void QuitDuring(const std::function<void()> &step)
{
    QTimer::singleShot(1000, qApp, [] { QCoreApplication::quit(); });
    QTimer::singleShot(0, qApp, [&] {
        step();
        std::exit(5);
    });
    QApplication::exec();
    std::exit(6);
}

// An office that stops answering: the connection, the load and the release
// each end by their deadline, the start in the one message, the load in
// an error that says why.
TEST_F(RealLibreOffice, AnOfficeThatStopsAnsweringEndsEachStepByItsDeadline)
{
    // The office is held still while the press that started it still holds
    // it: once that press is over, an office that shows nothing ends by
    // itself. That press's release then waits out its own short deadline.
    options.office.answerSeconds = 3;
    std::vector<pid_t> stopped;
    {
        CalcPluginStarter starter(options);
        std::unique_ptr<SpreadsheetApplication> calc = starter.start();
        ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
        stopped = StopTheOffice(folder.path().toStdString());
    }
    options.office.connectSeconds = 3;
    ASSERT_FALSE(stopped.empty());
    auto started = Clock::now();
    {
        CalcPluginStarter starter(options);
        QStringList messages;
        const QStringList logged = LoggedBy("kvarnel.spreadsheet", [&] {
            LaunchYieldTable(
                starter, LocalPath(folder.path()), [&](const QString &text) { messages << text; });
        });
        EXPECT_EQ(messages, QStringList { QString::fromUtf8("Не удается запустить MS Excel!") });
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged.front().contains(QString::fromUtf8("не ответил за 3 с")))
            << logged.front().toStdString();
    }
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(30));
    GoOn(stopped);

    // The office that went on shows nothing and is on its way out: the load
    // is tried on a new one, which has the whole usual time to start.
    KillProcessesNaming(folder.path().toStdString());
    ASSERT_TRUE(NoProcessNamesWithin(folder.path().toStdString(), 30000))
        << DescribeProcessesNaming(folder.path().toStdString());
    options.office.connectSeconds = 120;
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    stopped = StopTheOffice(folder.path().toStdString());
    started = Clock::now();
    try {
        calc->openWorkbook(WorkbookPath(LocalPath(folder.path())));
        ADD_FAILURE() << "a stopped office opened the workbook";
    } catch (const kvarnel::Exception &failure) {
        const QString text = QString::fromStdU16String(failure.message());
        EXPECT_TRUE(text.startsWith(QString::fromUtf8("LibreOffice не ответил за 3 с: таблица «")))
            << text.toStdString();
    }
    calc.reset();
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(30));
    GoOn(stopped);
}

// The window closed (the application asked to quit) while a step waits on
// an office that does not answer: the program ends at once with status 0,
// whatever the deadline. Each step runs in a child of the test (a death
// test) inside the application's event loop, as the real program's press
// does; the child takes the test's office and pipe, so that the test ends
// what it leaves.
TEST_F(RealLibreOffice, QuittingDuringAStepEndsTheProgramAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EnvironmentGuard environment;
    if (const char *profile = std::getenv("KVARNEL_TEST_PROFILE_URL")) {
        options.office.profileUrl = profile;
        options.office.pipeName = std::getenv("KVARNEL_TEST_PIPE");
    } else {
        environment.set("KVARNEL_TEST_PROFILE_URL", options.office.profileUrl);
        environment.set("KVARNEL_TEST_PIPE", options.office.pipeName);
        environment.set("KVARNEL_TEST_MARKER", folder.path().toStdString());
    }
    options.office.connectSeconds = 600;
    options.office.answerSeconds = 600;
    const std::string marker
        = std::getenv("KVARNEL_TEST_MARKER") ? std::getenv("KVARNEL_TEST_MARKER") : "";
    const auto quitSoon = [] { QTimer::singleShot(1000, qApp, [] { QCoreApplication::quit(); }); };

    // The watcher's word: one that never says it.
    auto started = Clock::now();
    const QString silent
        = QString::fromStdString(marker.empty() ? folder.path().toStdString() : marker)
        + QStringLiteral("/kvarnel-watch");
    {
        QFile script(silent);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nwhile :; do sleep 1; done\n");
    }
    ASSERT_TRUE(QFile::setPermissions(silent, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EXIT(
        {
            CalcPluginStarter::Options silenced = options;
            silenced.office.watcherProgram = silent.toStdString();
            CalcPluginStarter starter(silenced);
            QuitDuring([&] { starter.start(); });
        },
        testing::ExitedWithCode(0), "");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(120));
    KillProcessesNaming(folder.path().toStdString());

    // The connection: the office runs, and stops before the press.
    started = Clock::now();
    EXPECT_EXIT(
        {
            {
                CalcPluginStarter starter(options);
                if (!starter.start())
                    std::exit(4);
            }
            StopTheOffice(marker);
            CalcPluginStarter starter(options);
            QuitDuring([&] { starter.start(); });
        },
        testing::ExitedWithCode(0), "");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(120));
    KillProcessesNaming(folder.path().toStdString());

    // The load: the office stops once the press is connected.
    started = Clock::now();
    EXPECT_EXIT(
        {
            CalcPluginStarter starter(options);
            std::unique_ptr<SpreadsheetApplication> calc = starter.start();
            if (!calc)
                std::exit(4);
            StopTheOffice(marker);
            QuitDuring([&] {
                try {
                    calc->openWorkbook(WorkbookPath(LocalPath(folder.path())));
                } catch (...) {
                }
            });
        },
        testing::ExitedWithCode(0), "");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(120));
}

} // namespace
