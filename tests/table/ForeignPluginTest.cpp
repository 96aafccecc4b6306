#include "support/LoggedMessages.h"
#include "table/YieldTableLauncher.h"
#include "table/libreoffice/CalcPluginStarter.h"

#include <gtest/gtest.h>

namespace {

struct ForeignPlugin {
    const char *path;
    const char *reason; // what is logged
};

std::ostream &operator<<(std::ostream &out, const ForeignPlugin &plugin)
{
    return out << plugin.path;
}

class AForeignPlugin : public testing::TestWithParam<ForeignPlugin> { };

// A plug-in built for another version of the program is never called (its
// functions abort): the user gets the one message, and the reason is logged.
TEST_P(AForeignPlugin, IsRefusedWithTheOneMessage)
{
    CalcPluginStarter::Options options;
    options.pluginPath = QString::fromUtf8(GetParam().path);
    CalcPluginStarter starter(options);
    QStringList messages;
    const QStringList logged = LoggedBy("kvarnel.spreadsheet", [&] {
        LaunchYieldTable(starter, "/", [&](const QString &text) { messages << text; });
    });
    EXPECT_EQ(messages, QStringList { QString::fromUtf8("Не удается запустить MS Excel!") });
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.front().contains(QString::fromUtf8(GetParam().reason)))
        << logged.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Plugins, AForeignPlugin,
    testing::Values(ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_VERSION, "другой версии (99, нужна 2)" },
        ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_SIZE, "другой версии" },
        ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_NO_ENTRY, "нет точки входа kvarnel_calc_plugin" },
        ForeignPlugin { "/nonexistent/libkvarnel_calc.so", "не удалось загрузить модуль" }));

} // namespace
