// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/starter/CalcPluginStarter.h"

#include "numbers/Failures.h"
#include "table/libreoffice/plugin/CalcOptions.h"
#include "table/libreoffice/plugin/CalcPlugin.h"
#include "table/libreoffice/starter/PluginFile.h"
#include "table/libreoffice/starter/WhileTheWindowRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace kvarnel {

namespace {

// What the plug-in says of a failure, kept whole.
class FailureText {
public:
    const KvarnelCalcFailure *handle() const { return &handle_; }
    const QString &text() const { return text_; }
    [[noreturn]] void raise() const { throw Exception(text_.toStdU16String()); }

private:
    static void Keep(void *receiver, const char *text, size_t length) noexcept
    {
        try {
            static_cast<FailureText *>(receiver)->text_
                = QString::fromUtf8(text, static_cast<qsizetype>(length));
        } catch (...) {
            // Without memory for the text, the failure stays without words.
        }
    }

    QString text_;
    const KvarnelCalcFailure handle_ { &FailureText::Keep, this };
};

class CalcApplication : public SpreadsheetApplication {
public:
    CalcApplication(const KvarnelCalcPlugin &plugin, KvarnelCalc *calc)
        : plugin_(plugin)
        , calc_(calc)
    {
    }
    ~CalcApplication() override { plugin_.release(calc_); }
    CalcApplication(const CalcApplication &) = delete;
    CalcApplication &operator=(const CalcApplication &) = delete;

    void openWorkbook(const std::string &path) override
    {
        // The plug-in takes UTF-8; the path comes in the file-name encoding.
        const QByteArray utf8 = QFile::decodeName(QByteArray::fromStdString(path)).toUtf8();
        FailureText failure;
        int result = 0;
        RunWhileTheWindowRuns(
            [&] { result = plugin_.open(calc_, utf8.constData(), failure.handle()); });
        if (result != 0)
            failure.raise();
    }

    void makeVisible() override
    {
        FailureText failure;
        int result = 0;
        RunWhileTheWindowRuns([&] { result = plugin_.show(calc_, failure.handle()); });
        if (result != 0)
            failure.raise();
    }

private:
    const KvarnelCalcPlugin &plugin_;
    KvarnelCalc *calc_;
};

} // namespace

QString FindCalcPlugin(const QString &programFolderPath)
{
    const QDir programFolder(programFolderPath);
    const QString name = QStringLiteral("libkvarnel_calc.so");
    const QString installed = QDir::cleanPath(
        programFolder.filePath(QStringLiteral(KVARNEL_PLUGIN_FOLDER_FROM_PROGRAM "/") + name));
    if (QFileInfo::exists(installed))
        return installed;
    const QString beside = programFolder.filePath(name);
    return QFileInfo::exists(beside) ? beside : installed;
}

Q_LOGGING_CATEGORY(lcSpreadsheet, "kvarnel.spreadsheet")

CalcPluginStarter::CalcPluginStarter(Options options)
    : options_(std::move(options))
{
}

std::unique_ptr<SpreadsheetApplication> CalcPluginStarter::start()
{
    std::unique_ptr<SpreadsheetApplication> application = startCalc();
    if (!application)
        qCWarning(lcSpreadsheet).noquote()
            << QString::fromUtf8("LibreOffice Calc не удаётся запустить:") << lastFailure_;
    return application;
}

std::unique_ptr<SpreadsheetApplication> CalcPluginStarter::startCalc()
{
    lastFailure_.clear();
    const QString path = options_.pluginPath.isEmpty()
        ? FindCalcPlugin(QCoreApplication::applicationDirPath())
        : options_.pluginPath;
    if (const std::string unusable = CheckPluginFile(QFile::encodeName(path).toStdString());
        !unusable.empty()) {
        lastFailure_ = QString::fromStdString(unusable);
        return nullptr;
    }
    // Loaded once and kept: unloading UNO's libraries is not supported.
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        lastFailure_ = QString::fromUtf8("не удалось загрузить модуль: ") + library.errorString();
        return nullptr;
    }
    const auto entry
        = reinterpret_cast<KvarnelCalcPluginEntry *>(library.resolve(KVARNEL_CALC_PLUGIN_ENTRY));
    if (!entry) {
        lastFailure_ = QString::fromUtf8("в модуле %1 нет точки входа %2")
                           .arg(path, QStringLiteral(KVARNEL_CALC_PLUGIN_ENTRY));
        return nullptr;
    }
    const KvarnelCalcPlugin *plugin = entry();
    if (!plugin || plugin->version != KVARNEL_CALC_PLUGIN_VERSION
        || plugin->size < sizeof(KvarnelCalcPlugin)) {
        lastFailure_ = QString::fromUtf8("модуль %1 другой версии (%2, нужна %3)")
                           .arg(path)
                           .arg(plugin ? plugin->version : 0)
                           .arg(KVARNEL_CALC_PLUGIN_VERSION);
        return nullptr;
    }

    const KvarnelCalcOptions calcOptions = kvarnel::office::ToCalcOptions(options_.office);
    FailureText failure;
    KvarnelCalc *calc = nullptr;
    RunWhileTheWindowRuns([&] { calc = plugin->start(&calcOptions, failure.handle()); });
    if (!calc) {
        lastFailure_ = failure.text();
        return nullptr;
    }
    return std::make_unique<CalcApplication>(*plugin, calc);
}

} // namespace kvarnel
