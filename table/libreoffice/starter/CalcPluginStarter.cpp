// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/starter/CalcPluginStarter.h"

#include "numbers/Failures.h"
#include "table/libreoffice/connection/WatchReport.h"
#include "table/libreoffice/plugin/CalcOptions.h"
#include "table/libreoffice/plugin/CalcPlugin.h"
#include "table/libreoffice/starter/PluginFile.h"
#include "table/libreoffice/starter/WhileTheWindowRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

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
    ~CalcApplication() override
    {
        // Releasing talks to the office too, and may wait as long as its
        // deadline: the window goes on meanwhile.
        try {
            RunWhileTheWindowRuns([this] { plugin_.release(calc_); });
        } catch (...) {
            // No thread for it: released here.
            plugin_.release(calc_);
        }
    }
    CalcApplication(const CalcApplication &) = delete;
    CalcApplication &operator=(const CalcApplication &) = delete;

    void openWorkbook(const std::string &path) override
    {
        // The path's bytes as the file system has them, never converted:
        // a name that is not UTF-8 would come out as another folder's.
        FailureText failure;
        int result = 0;
        RunWhileTheWindowRuns(
            [&] { result = plugin_.open(calc_, path.c_str(), failure.handle()); });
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

// kvarnel-watch for the plug-in at `plugin`: in an installed tree in the
// folder of programs (lib/kvarnel/ -> libexec/kvarnel/), in the build tree
// beside it.
std::string WatcherBeside(const std::string &plugin)
{
    const std::size_t slash = plugin.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : plugin.substr(0, slash + 1);
    const std::string installed
        = folder + KVARNEL_WATCHER_FOLDER_FROM_PLUGIN + "/" + kvarnel::office::kWatcherName;
    struct stat info { };
    if (::stat(installed.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(installed.c_str(), X_OK) == 0)
        return installed;
    return folder + kvarnel::office::kWatcherName;
}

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
    const std::string localPath = QFile::encodeName(path).toStdString();
    const std::string digest
        = options_.pluginDigest.empty() ? kCalcPluginDigest : options_.pluginDigest;
    const PluginFile file(localPath, digest);
    if (!file.refusal().empty()) {
        lastFailure_ = QString::fromStdString(file.refusal());
        return nullptr;
    }
    // Loaded once and kept (unloading UNO's libraries is not supported),
    // from the descriptor that was checked. The loader knows a library by
    // the name it was loaded under, "/proc/self/fd/N": that descriptor stays
    // open, so that N never names another file for it, and a later press
    // with the same file takes the library loaded already.
    static std::map<std::string, KvarnelCalcPluginEntry *> loaded;
    auto known = loaded.find(digest);
    if (known == loaded.end()) {
        void *library = ::dlopen(file.loadablePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char *reason = ::dlerror();
            lastFailure_ = QString::fromUtf8("не удалось загрузить модуль %1: %2")
                               .arg(path, QString::fromLocal8Bit(reason ? reason : ""));
            return nullptr;
        }
        file.keepOpen();
        known = loaded
                    .emplace(digest,
                        reinterpret_cast<KvarnelCalcPluginEntry *>(
                            ::dlsym(library, KVARNEL_CALC_PLUGIN_ENTRY)))
                    .first;
    }
    KvarnelCalcPluginEntry *const entry = known->second;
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

    // Loaded through its descriptor, the plug-in cannot tell its own folder:
    // the watcher beside it is named here.
    kvarnel::office::StartOptions officeOptions = options_.office;
    if (officeOptions.watcherProgram.empty())
        officeOptions.watcherProgram = WatcherBeside(localPath);
    const KvarnelCalcOptions calcOptions = kvarnel::office::ToCalcOptions(officeOptions);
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
