// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/YieldTableLauncher.h"
#include "support/LoggedMessages.h"
#include "table/libreoffice/starter/CalcPluginStarter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

struct ForeignPlugin {
    const char *path;
    const char *reason; // what is logged
};

std::ostream &operator<<(std::ostream &out, const ForeignPlugin &plugin)
{
    return out << plugin.path;
}

// A press with the plug-in at `path`: the user gets the one message, and
// the reason, which holds `reason`, is logged.
void ExpectRefused(const QString &path, const char *reason)
{
    CalcPluginStarter::Options options;
    options.pluginPath = path;
    CalcPluginStarter starter(options);
    QStringList messages;
    const QStringList logged = LoggedBy("kvarnel.spreadsheet",
        [&] { LaunchYieldTable(starter, "/", [&](const QString &text) { messages << text; }); });
    EXPECT_EQ(messages, QStringList { QString::fromUtf8("Не удается запустить MS Excel!") });
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.front().contains(QString::fromUtf8(reason))) << logged.front().toStdString();
}

class AForeignPlugin : public testing::TestWithParam<ForeignPlugin> { };

// A plug-in built for another version of the program is never called (its
// functions abort).
TEST_P(AForeignPlugin, IsRefusedWithTheOneMessage)
{
    ExpectRefused(QString::fromUtf8(GetParam().path), GetParam().reason);
}

// A plug-in file cut short (a broken download or disk) would end the
// program when the loader touches what is missing; it is never loaded.
TEST(ABrokenPluginFile, IsRefusedBeforeItIsLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile whole(QString::fromUtf8(KVARNEL_FOREIGN_PLUGIN_SIZE));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const struct {
        const char *name;
        QByteArray content;
        const char *reason;
    } cases[] = {
        { "half.so", bytes.left(bytes.size() / 2), "повреждён: файл короче" },
        { "headers.so", bytes.left(100), "повреждён: его заголовки выходят за конец файла" },
        { "text.so", QByteArray("#!/bin/sh\n"), "не является библиотекой ELF" },
        { "empty.so", QByteArray(), "не является библиотекой ELF" },
    };
    for (const auto &c : cases) {
        QFile file(folder.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        SCOPED_TRACE(c.name);
        ExpectRefused(file.fileName(), c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, AForeignPlugin,
    testing::Values(ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_VERSION, "другой версии (99, нужна 3)" },
        ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_SIZE, "другой версии" },
        ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_NO_ENTRY, "нет точки входа kvarnel_calc_plugin" },
        ForeignPlugin { "/nonexistent/libkvarnel_calc.so", "не удалось открыть модуль" }));

} // namespace
