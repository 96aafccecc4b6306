#include "table/CalcPluginStarter.h"

#include "numbers/Failures.h"
#include "table/libreoffice/CalcBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

using StartFunction = KvarnelCalc *(*)(const KvarnelCalcOptions *, char *, std::size_t);
using CallFunction = int (*)(KvarnelCalc *, char *, std::size_t);
using OpenFunction = int (*)(KvarnelCalc *, const char *, char *, std::size_t);
using ReleaseFunction = void (*)(KvarnelCalc *);

struct PluginFunctions {
    StartFunction start = nullptr;
    OpenFunction open = nullptr;
    CallFunction show = nullptr;
    ReleaseFunction release = nullptr;
};

constexpr std::size_t kErrorSize = 2048;

[[noreturn]] void ThrowFailure(const char *error)
{
    throw kvarnel::Exception(QString::fromUtf8(error).toStdU16String());
}

class CalcApplication : public SpreadsheetApplication {
public:
    CalcApplication(PluginFunctions functions, KvarnelCalc *calc)
        : functions_(functions)
        , calc_(calc)
    {
    }
    ~CalcApplication() override { functions_.release(calc_); }
    CalcApplication(const CalcApplication &) = delete;
    CalcApplication &operator=(const CalcApplication &) = delete;

    void openWorkbook(const std::string &path) override
    {
        // The plug-in takes UTF-8; the path comes in the file-name encoding.
        const QByteArray utf8 = QFile::decodeName(QByteArray::fromStdString(path)).toUtf8();
        char error[kErrorSize] = {};
        if (functions_.open(calc_, utf8.constData(), error, sizeof error) != 0)
            ThrowFailure(error);
    }

    void makeVisible() override
    {
        char error[kErrorSize] = {};
        if (functions_.show(calc_, error, sizeof error) != 0)
            ThrowFailure(error);
    }

private:
    PluginFunctions functions_;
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
        qCWarning(lcSpreadsheet).noquote() << "LibreOffice Calc cannot be started:" << lastFailure_;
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
        lastFailure_ = QStringLiteral("the plug-in could not be loaded: ") + library.errorString();
        return nullptr;
    }
    PluginFunctions functions;
    functions.start = reinterpret_cast<StartFunction>(library.resolve("kvarnel_calc_start"));
    functions.open = reinterpret_cast<OpenFunction>(library.resolve("kvarnel_calc_open"));
    functions.show = reinterpret_cast<CallFunction>(library.resolve("kvarnel_calc_show"));
    functions.release = reinterpret_cast<ReleaseFunction>(library.resolve("kvarnel_calc_release"));
    if (!functions.start || !functions.open || !functions.show || !functions.release) {
        lastFailure_ = QStringLiteral("the plug-in ") + path + QStringLiteral(" is incomplete");
        return nullptr;
    }

    const KvarnelCalcOptions calcOptions = kvarnel::office::ToCalcOptions(options_.office);
    char error[kErrorSize] = {};
    KvarnelCalc *calc = functions.start(&calcOptions, error, sizeof error);
    if (!calc) {
        lastFailure_ = QString::fromUtf8(error);
        return nullptr;
    }
    return std::make_unique<CalcApplication>(functions, calc);
}
