// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/YieldTableLauncher.h"
#include "support/LoggedMessages.h"
#include "table/libreoffice/starter/CalcPluginStarter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The SHA-256 of the file at `path`, as the build records it of the plug-in.
std::string DigestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// A press with the plug-in at `path`, taken for one whose SHA-256 is
// `digest` (by default that of the file, so that what follows is checked):
// the user gets the one message, and the reason, which holds `reason`, is
// logged.
void ExpectRefused(const QString &path, const char *reason, std::string digest = {})
{
    CalcPluginStarter::Options options;
    options.pluginPath = path;
    options.pluginDigest = digest.empty() ? DigestOf(path) : digest;
    if (options.pluginDigest.empty())
        options.pluginDigest = std::string(64, '0');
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

// A file that is not what was built, though every header checks out (its
// dynamic section written over: the loader would follow it and crash), or
// not a file at all (a FIFO would hold the window in open() for good), is
// never loaded.
TEST(ADamagedPluginFile, IsRefusedByItsDigestOrItsKind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString original = QString::fromUtf8(KVARNEL_FOREIGN_PLUGIN_SIZE);
    QFile whole(original);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QByteArray bytes = whole.readAll();
    const std::string built = DigestOf(original);

    // Its size and headers as they were, its dynamic section garbage.
    ElfW(Ehdr) header {};
    ASSERT_GE(bytes.size(), static_cast<qsizetype>(sizeof header));
    std::memcpy(&header, bytes.constData(), sizeof header);
    bool overwritten = false;
    for (int index = 0; index < header.e_phnum; ++index) {
        ElfW(Phdr) segment {};
        std::memcpy(
            &segment, bytes.constData() + header.e_phoff + index * sizeof segment, sizeof segment);
        if (segment.p_type == PT_DYNAMIC) {
            std::memset(bytes.data() + segment.p_offset, 0x5a, segment.p_filesz);
            overwritten = true;
        }
    }
    ASSERT_TRUE(overwritten);
    const QString damaged = folder.filePath(QStringLiteral("libkvarnel_calc.so"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ExpectRefused(damaged, "повреждён: его содержимое не совпадает с собранным", built);

    const QString fifo = folder.filePath(QStringLiteral("fifo.so"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ExpectRefused(fifo, "не является обычным файлом (именованный канал)", built);

    ExpectRefused(QStringLiteral("/dev/zero"), "не является обычным файлом (устройство)", built);

    // Pointing at another library, or even at the plug-in itself, a link
    // is not followed: what it names can change between the check and the load.
    for (const QString &target :
        { QStringLiteral("/usr/lib/x86_64-linux-gnu/libc.so.6"), original }) {
        const QString link = folder.filePath(QStringLiteral("link.so"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        ExpectRefused(link, "не является обычным файлом (символическая ссылка)", built);
    }
}

// A plug-in of the right kind whose digest is not the recorded one.
TEST(ADamagedPluginFile, AnotherLibraryIsRefusedByItsDigest)
{
    ExpectRefused(QString::fromUtf8(KVARNEL_FOREIGN_PLUGIN_VERSION),
        "его содержимое не совпадает с собранным",
        DigestOf(QString::fromUtf8(KVARNEL_FOREIGN_PLUGIN_SIZE)));
}

INSTANTIATE_TEST_SUITE_P(Plugins, AForeignPlugin,
    testing::Values(ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_VERSION, "другой версии (99, нужна 4)" },
        ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_SIZE, "другой версии" },
        ForeignPlugin { KVARNEL_FOREIGN_PLUGIN_NO_ENTRY, "нет точки входа kvarnel_calc_plugin" },
        ForeignPlugin { "/nonexistent/libkvarnel_calc.so", "не удалось открыть модуль" }));

} // namespace
