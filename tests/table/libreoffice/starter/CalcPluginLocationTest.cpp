// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/starter/CalcPluginStarter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

// A prefix with bin/ and the plug-in where the installation or the build
// tree puts it.
class CalcPluginLocation : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    }

    QString place(const QString &relativePath)
    {
        const QString path = prefix.filePath(relativePath);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QString programFolder() const { return prefix.filePath(QStringLiteral("bin")); }

    QTemporaryDir prefix { QDir::tempPath() + QStringLiteral("/плагин $(x) XXXXXX") };
};

TEST_F(CalcPluginLocation, InstalledIsFoundInThePrivateFolderBesideBin)
{
    const QString installed = place(QStringLiteral("lib/kvarnel/libkvarnel_calc.so"));
    EXPECT_EQ(FindCalcPlugin(programFolder()), installed);
}

TEST_F(CalcPluginLocation, InTheBuildTreeItIsBesideTheProgram)
{
    const QString beside = place(QStringLiteral("bin/libkvarnel_calc.so"));
    EXPECT_EQ(FindCalcPlugin(programFolder()), beside);
}

TEST_F(CalcPluginLocation, TheInstalledOneComesFirst)
{
    const QString installed = place(QStringLiteral("lib/kvarnel/libkvarnel_calc.so"));
    place(QStringLiteral("bin/libkvarnel_calc.so"));
    EXPECT_EQ(FindCalcPlugin(programFolder()), installed);
}

TEST_F(CalcPluginLocation, NowhereNamesTheInstalledPlace)
{
    EXPECT_EQ(FindCalcPlugin(programFolder()),
        prefix.filePath(QStringLiteral("lib/kvarnel/libkvarnel_calc.so")));
}

} // namespace
