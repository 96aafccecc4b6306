#include "table/libreoffice/CalcPluginStarter.h"

#include "numbers/Failures.h"
#include "table/libreoffice/CalcPlugin.h"
#include "table/libreoffice/WhileTheWindowRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

constexpr std::size_t kErrorSize = 2048;

[[noreturn]] void ThrowFailure(const char *error)
{
    throw kvarnel::Exception(QString::fromUtf8(error).toStdU16String());
}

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
        char error[kErrorSize] = {};
        int result = 0;
        RunWhileTheWindowRuns(
            [&] { result = plugin_.open(calc_, utf8.constData(), error, sizeof error); });
        if (result != 0)
            ThrowFailure(error);
    }

    void makeVisible() override
    {
        char error[kErrorSize] = {};
        int result = 0;
        RunWhileTheWindowRuns([&] { result = plugin_.show(calc_, error, sizeof error); });
        if (result != 0)
            ThrowFailure(error);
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
    char error[kErrorSize] = {};
    KvarnelCalc *calc = nullptr;
    RunWhileTheWindowRuns([&] { calc = plugin->start(&calcOptions, error, sizeof error); });
    if (!calc) {
        lastFailure_ = QString::fromUtf8(error);
        return nullptr;
    }
    return std::make_unique<CalcApplication>(*plugin, calc);
}
