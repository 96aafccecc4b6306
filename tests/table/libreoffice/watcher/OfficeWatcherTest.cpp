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
#include "table/libreoffice/connection/PressLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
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
        return pressIn(LocalPath(directory.isEmpty() ? folder.path() : directory));
    }

    // The same in the folder whose path has the bytes `directory`.
    QString pressIn(const std::string &directory)
    {
        CalcPluginStarter starter(options);
        QString said;
        try {
            LaunchYieldTable(starter, directory, [&](const QString &text) { said = text; });
        } catch (const kvarnel::Exception &failure) {
            said = QString::fromStdU16String(failure.message());
        }
        return said;
    }

    // What office_remote says of the test's office.
    QString remote(const QStringList &arguments)
    {
        std::vector<QByteArray> bytes;
        for (const QString &argument : arguments)
            bytes.push_back(QFile::encodeName(argument));
        return remoteBytes(bytes);
    }

    // The same with arguments given as bytes (a path that is not UTF-8).
    QString remoteBytes(const std::vector<QByteArray> &arguments)
    {
        // QProcess takes its arguments as text: the bytes go through a shell's
        // printf escapes instead.
        QString script = QStringLiteral("exec \"$0\" \"$1\"");
        QStringList shellArguments { QString::fromLatin1(kOfficeRemote),
            QString::fromStdString(options.office.pipeName) };
        for (std::size_t index = 0; index < arguments.size(); ++index) {
            QString escaped;
            for (const char byte : arguments[index])
                escaped += QStringLiteral("\\%1").arg(
                    static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
            script += QStringLiteral(" \"$(printf '%1')\"").arg(escaped);
        }
        QProcess process;
        process.start(QStringLiteral("/bin/sh"),
            QStringList { QStringLiteral("-c"), script } + shellArguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0)
            << arguments.size() << " arguments: " << process.readAllStandardError().toStdString();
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

namespace {

// The current folder's name as its bytes: one that is not UTF-8 opens its
// own workbook, never that of a sibling whose name a lossy conversion would
// give (U+FFFD in place of each odd byte), and a Cyrillic one opens whatever
// the user's character type.
TEST_F(TableButton, TheFolderIsTakenAsItsBytes)
{
    const std::string base = LocalPath(folder.path());
    const std::string odd = base + "/bad\xff\xfename";
    const std::string lossy = base + "/bad\xef\xbf\xbd\xef\xbf\xbdname";
    for (const std::string &directory : { odd, lossy })
        ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    ASSERT_TRUE(
        QFile::copy(workbook(), QFile::decodeName(QByteArray::fromStdString(lossy)) + "/tv_z.xls"));
    // The odd folder's own copy, made through its bytes.
    {
        QFile source(workbook());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        FILE *copy = std::fopen((odd + "/tv_z.xls").c_str(), "wb");
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), copy),
            static_cast<std::size_t>(bytes.size()));
        std::fclose(copy);
    }
    const auto count = [&](const std::string &directory) {
        return remoteBytes({ "count", QByteArray::fromStdString(directory + "/tv_z.xls") });
    };
    EXPECT_EQ(pressIn(odd), QString());
    EXPECT_EQ(count(odd), QStringLiteral("1"));
    EXPECT_EQ(count(lossy), QStringLiteral("0")) << "the sibling's workbook was opened";
    EXPECT_EQ(pressIn(lossy), QString());
    EXPECT_EQ(count(lossy), QStringLiteral("1"));
    EXPECT_EQ(pressIn(odd), QString());
    EXPECT_EQ(count(odd), QStringLiteral("1")) << "a second copy of the odd folder's workbook";

    // Without its workbook, the odd folder's says so, naming it as best it can.
    ASSERT_EQ(::unlink((odd + "/tv_z.xls").c_str()), 0);
    remoteBytes({ "close", QByteArray::fromStdString(odd + "/tv_z.xls") });
    EXPECT_EQ(pressIn(odd),
        QString::fromUtf8("Таблица «") + QString::fromUtf8(base.c_str())
            + QString::fromUtf8("/bad\xef\xbf\xbd\xef\xbf\xbdname/tv_z.xls» не найдена"));
}

class TableButtonUnderALocale : public TableButton,
                                public testing::WithParamInterface<const char *> { };

// An office started with an ASCII character type (LANG=C, POSIX) or a
// locale the machine lacks cannot map a Cyrillic folder's URL to its file.
TEST_P(TableButtonUnderALocale, OpensTheWorkbookOfACyrillicFolder)
{
    const QString cyrillic = folder.filePath(QString::fromUtf8("Документы/Кварнел"));
    ASSERT_TRUE(QDir().mkpath(cyrillic));
    ASSERT_TRUE(QFile::copy(workbook(), cyrillic + QStringLiteral("/tv_z.xls")));
    EnvironmentGuard locale;
    locale.unset("LC_ALL");
    locale.unset("LC_CTYPE");
    locale.unset("LANGUAGE");
    locale.set("LANG", GetParam());
    EXPECT_EQ(press(cyrillic), QString());
    EXPECT_EQ(remote({ QStringLiteral("count"), cyrillic + QStringLiteral("/tv_z.xls") }),
        QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, TableButtonUnderALocale, testing::Values("C", "POSIX", "xx_XX.UTF-8"));

} // namespace

namespace {

const char kTablePress[] = KVARNEL_TABLE_PRESS;

// Two programs whose presses come at the same moment, many times over, from
// a cold start and with the office running, on a display (where the office
// takes other calls while it loads, its progress shown): one office, one
// copy of the workbook, shown; a second copy could be saved over the
// first's edits.
TEST_F(TableButton, TwoProgramsPressedTogetherOpenOneCopy)
{
    XvfbDisplay server;
    ASSERT_FALSE(server.name().isEmpty()) << server.failure().toStdString();
    EnvironmentGuard display;
    display.set("DISPLAY", server.name().toStdString());
    // The shipped workbook, whose load takes a while.
    QFile::remove(workbook());
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(KVARNEL_SHIPPED_WORKBOOK), workbook()));
    ASSERT_TRUE(QFile::setPermissions(workbook(), QFile::ReadOwner | QFile::WriteOwner));

    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        QProcess programs[2];
        for (QProcess &program : programs) {
            program.start(QString::fromLatin1(kTablePress),
                { options.pluginPath, QString::fromStdString(options.office.officeProgram),
                    QString::fromStdString(options.office.profileUrl),
                    QString::fromStdString(options.office.pipeName), folder.path(),
                    QStringLiteral("display") });
            ASSERT_TRUE(program.waitForStarted(60000)) << round;
        }
        for (QProcess &program : programs) {
            ASSERT_TRUE(program.waitForReadyRead(60000)) << round;
            ASSERT_EQ(program.readLine().trimmed(), "ready") << round;
        }
        // Both at once: one write each, with nothing between them.
        for (QProcess &program : programs)
            program.write("go\n");
        for (QProcess &program : programs) {
            ASSERT_TRUE(program.waitForFinished(240000)) << round;
            EXPECT_EQ(
                QString::fromUtf8(program.readAllStandardOutput()).trimmed(), QStringLiteral("ok"))
                << round << ": " << program.readAllStandardError().toStdString();
        }
        ASSERT_EQ(remote({ QStringLiteral("count"), workbook() }), QStringLiteral("1"))
            << "round " << round << ": two copies of the workbook";
        EXPECT_EQ(remote({ QStringLiteral("shown") }), QStringLiteral("1")) << round;
        // Every other round from a cold start: the workbook closed, the
        // office ends with it; else it stays open for the next presses.
        if (round % 2 == 1) {
            remote({ QStringLiteral("close"), workbook() });
            EXPECT_TRUE(allGone()) << round << "\n"
                                   << DescribeProcessesNaming(folder.path().toStdString());
        }
    }
    KillProcessesNaming(folder.path().toStdString()); // the office goes before its display
}

} // namespace

namespace {

// A press waits while another holds the lock of the user's office (from
// before it looks for the office until the workbook is shown): it neither
// starts an office nor loads the workbook meanwhile, and goes on once the
// lock is free.
TEST_F(TableButton, APressWaitsWhileAnotherHoldsTheLock)
{
    auto held = std::make_unique<kvarnel::office::PressLock>(
        options.office.pipeName, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    QProcess program;
    program.start(QString::fromLatin1(kTablePress),
        { options.pluginPath, QString::fromStdString(options.office.officeProgram),
            QString::fromStdString(options.office.profileUrl),
            QString::fromStdString(options.office.pipeName), folder.path() });
    ASSERT_TRUE(program.waitForReadyRead(60000));
    ASSERT_EQ(program.readLine().trimmed(), "ready");
    program.write("go\n");
    EXPECT_FALSE(program.waitForFinished(2000)) << program.readAll().toStdString();
    EXPECT_EQ(offices(), std::vector<pid_t> { static_cast<pid_t>(program.processId()) })
        << "an office was started under another press's lock";
    held.reset();
    ASSERT_TRUE(program.waitForFinished(240000));
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
    EXPECT_EQ(remote({ QStringLiteral("count"), workbook() }), QStringLiteral("1"));
}

} // namespace
