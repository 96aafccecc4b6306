// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real LibreOffice for the table button's tests: each test has its own
// office profile, pipe and copy of a workbook, and every office a test
// started is gone after it.

#include "support/LoggedMessages.h"
#include "support/OfficeProcesses.h"
#include "table/libreoffice/starter/CalcPluginStarter.h"
#include "table/libreoffice/connection/PressLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

// A folder's path as the launcher has it: 8-bit, in the file-name encoding.
inline std::string LocalPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

const char kOffice[] = KVARNEL_OFFICE;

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
        options.office.officeProgram = kOffice;
        options.office.profileUrl = QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile")))
                                        .toString()
                                        .toStdString();
        options.office.pipeName = "kvarnel-test-"
            + std::to_string(QCoreApplication::applicationPid()) + '-'
            + std::to_string(++pipeCount);
        options.office.connectSeconds = 120;
        options.office.headless = true;
    }

    void TearDown() override
    {
        KillProcessesNaming(folder.path().toStdString());
        // The press lock's file, named after the test's own pipe.
        QFile::remove(QFile::decodeName(QByteArray::fromStdString(
            kvarnel::office::PressLock::PathFor(options.office.pipeName))));
    }

    static inline QTemporaryDir *suiteFolder = nullptr;
    static inline int pipeCount = 0;
    QTemporaryDir folder;
    kvarnel::CalcPluginStarter::Options options;
};
