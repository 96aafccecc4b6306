#include "CalcPluginStarter.h"
#include "Failures.h"
#include "OfficeProcesses.h"
#include "YieldTableLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const char kOffice[] = "/usr/lib/libreoffice/program/soffice";

// Each test has its own office profile, pipe and copy of a workbook.
class RealLibreOffice : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        suiteFolder = new QTemporaryDir;
        const QString csv = suiteFolder->filePath(QStringLiteral("tv_z.csv"));
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Сырьё;Масса, кг\nСахар;6\n");
        file.close();
        QProcess convert;
        convert.setProcessChannelMode(QProcess::MergedChannels);
        convert.start(QString::fromLatin1(kOffice),
            { QStringLiteral("-env:UserInstallation=")
                    + QUrl::fromLocalFile(suiteFolder->filePath(QStringLiteral("profile")))
                          .toString(),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
                QStringLiteral("--infilter=CSV:59,34,76"), QStringLiteral("--outdir"),
                suiteFolder->path(), csv });
        const bool finished = convert.waitForFinished(180000);
        if (!finished)
            convert.kill();
        KillProcessesNaming(suiteFolder->path().toStdString());
        ASSERT_TRUE(finished) << "the office did not convert the workbook in time";
        ASSERT_TRUE(QFile::exists(suiteFolder->filePath(QStringLiteral("tv_z.xls"))))
            << convert.readAll().toStdString();
    }

    static void TearDownTestSuite()
    {
        KillProcessesNaming(suiteFolder->path().toStdString());
        delete suiteFolder;
        suiteFolder = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(suiteFolder->filePath(QStringLiteral("tv_z.xls")),
            folder.filePath(QStringLiteral("tv_z.xls"))));
        options.pluginPath = QStringLiteral(KVARNEL_CALC_PLUGIN);
        options.officeProgram = QString::fromLatin1(kOffice);
        options.profileUrl
            = QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
        options.pipeName = QStringLiteral("kvarnel-test-")
            + QString::number(QCoreApplication::applicationPid()) + u'-'
            + QString::number(++pipeCount);
        options.connectSeconds = 120;
        options.headless = true;
    }

    void TearDown() override { KillProcessesNaming(folder.path().toStdString()); }

    static inline QTemporaryDir *suiteFolder = nullptr;
    static inline int pipeCount = 0;
    QTemporaryDir folder;
    CalcPluginStarter::Options options;
};

TEST_F(RealLibreOffice, OpensTheWorkbookAndShowsIt)
{
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    EXPECT_NO_THROW(calc->openWorkbook(WorkbookPath(folder.path())));
    EXPECT_NO_THROW(calc->makeVisible());
    calc.reset(); // releasing closes nothing: a second press works the same way
    std::unique_ptr<SpreadsheetApplication> again = starter.start();
    ASSERT_NE(again, nullptr) << starter.lastFailure().toStdString();
    EXPECT_NO_THROW(again->openWorkbook(WorkbookPath(folder.path())));
}

TEST_F(RealLibreOffice, AMissingWorkbookSaysSoAndNamesItsPath)
{
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    const QString missing = WorkbookPath(folder.filePath(QStringLiteral("нет такой")));
    try {
        calc->openWorkbook(missing);
        FAIL() << "opened a missing workbook";
    } catch (const kvarnel::Exception &failure) {
        const QString text = QString::fromStdU16String(failure.message());
        EXPECT_EQ(
            text, QStringLiteral("The workbook '") + missing + QStringLiteral("' was not found"));
    }
}

TEST_F(RealLibreOffice, AnOfficeThatCannotBeFoundOrExitsAtOnceCannotStart)
{
    for (const char *program : { "/nonexistent/soffice", "/bin/false" }) {
        options.officeProgram = QString::fromLatin1(program);
        CalcPluginStarter starter(options);
        QStringList messages;
        LaunchYieldTable(starter, folder.path(), [&](const QString &text) { messages << text; });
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
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (xvfb.isEmpty() || xwininfo.isEmpty())
        GTEST_SKIP() << "Xvfb and xwininfo are needed";
    const QString display
        = QStringLiteral(":") + QString::number(70 + QCoreApplication::applicationPid() % 200);
    QProcess server;
    server.start(xvfb,
        { display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
            QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    ASSERT_TRUE(server.waitForStarted());
    QThread::msleep(500);
    const QByteArray previous = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.toLatin1()); // the office takes the display from us

    options.headless = false;
    CalcPluginStarter starter(options);
    std::unique_ptr<SpreadsheetApplication> calc = starter.start();
    ASSERT_NE(calc, nullptr) << starter.lastFailure().toStdString();
    calc->openWorkbook(WorkbookPath(folder.path()));
    calc->makeVisible();
    calc.reset();

    bool mapped = false;
    for (int attempt = 0; attempt < 100 && !mapped; ++attempt) {
        QProcess list;
        list.start(xwininfo,
            { QStringLiteral("-display"), display, QStringLiteral("-root"),
                QStringLiteral("-tree") });
        list.waitForFinished(10000);
        for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
            if (line.contains("tv_z.xls")) {
                QProcess window;
                window.start(xwininfo,
                    { QStringLiteral("-display"), display, QStringLiteral("-id"),
                        QString::fromLatin1(line.trimmed().split(' ').first()) });
                window.waitForFinished(10000);
                mapped = mapped || window.readAllStandardOutput().contains("IsViewable");
            }
        }
        if (!mapped)
            QThread::msleep(100);
    }
    EXPECT_TRUE(mapped) << "no viewable window for tv_z.xls";
    TearDown();
    server.kill();
    server.waitForFinished();
    qputenv("DISPLAY", previous);
}

} // namespace
