// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/connection/OfficeConnection.h"

#include "table/libreoffice/connection/OfficeEnvironment.h"
#include "table/libreoffice/connection/OfficeProcess.h"
#include "table/libreoffice/connection/WatchReport.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/bridge/XBridgeFactory2.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/connection/XConnector.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace css;
using rtl::OString;
using rtl::OUString;

namespace kvarnel::office {

namespace {

// UNO's connection writes to its pipe with plain send(): once the office
// has gone, a write would end this whole process with SIGPIPE instead of
// failing the call with an exception. A handler that the program has set
// itself is left as it is.
void IgnoreBrokenPipes()
{
    struct sigaction current { };
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, nullptr);
    }
}

bool IsExecutable(const std::string &path)
{
    struct stat info { };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(path.c_str(), X_OK) == 0;
}

// The UNO runtime of this process, made once from the bootstrap files of the
// office whose libraries we run on (unorc names the type and service
// registries, fundamentalrc adds the office's API types) and kept, like the
// libraries, for the process's life.
uno::Reference<uno::XComponentContext> LocalContext()
{
    static uno::Reference<uno::XComponentContext> context;
    if (!context.is()) {
        const std::string folder = KVARNEL_URE_PROGRAM_FOLDER;
        rtl::Bootstrap::set(
            "URE_BOOTSTRAP", FromUtf8("vnd.sun.star.pathname:" + folder + "/fundamentalrc"));
        OUString iniUrl;
        osl::FileBase::getFileURLFromSystemPath(FromUtf8(folder + "/unorc"), iniUrl);
        context = cppu::defaultBootstrap_InitialComponentContext(iniUrl);
    }
    return context;
}

// kvarnel-watch, found from the folder of the module this code is linked
// into, the plug-in's: in an installed tree in the folder of programs
// (lib/kvarnel/ -> libexec/kvarnel/), in the build tree beside it.
std::string WatcherBesideThisModule()
{
    Dl_info module {};
    if (::dladdr(reinterpret_cast<void *>(&WatcherBesideThisModule), &module) == 0
        || !module.dli_fname)
        return kWatcherName;
    const std::string path = module.dli_fname;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    const std::string installed = folder + KVARNEL_WATCHER_FOLDER_FROM_PLUGIN + "/" + kWatcherName;
    return IsExecutable(installed) ? installed : folder + kWatcherName;
}

// The office as LibreOffice's bootstrap finds it: soffice on the search path,
// followed through its links into the office's program folder, or the
// folder of a standard installation.
std::string FindOffice()
{
    if (const char *path = std::getenv("PATH")) {
        std::string entries = path;
        std::size_t start = 0;
        while (start <= entries.size()) {
            const std::size_t end = std::min(entries.find(':', start), entries.size());
            const std::string candidate = entries.substr(start, end - start) + "/soffice";
            char resolved[PATH_MAX];
            if (!entries.substr(start, end - start).empty() && IsExecutable(candidate)
                && ::realpath(candidate.c_str(), resolved))
                return resolved;
            start = end + 1;
        }
    }
    for (const char *standard :
        { "/usr/lib/libreoffice/program/soffice", "/opt/libreoffice/program/soffice" })
        if (IsExecutable(standard))
            return standard;
    return {};
}

} // namespace

Deadline::Deadline(std::chrono::seconds within)
    : within_(within)
    , at_(std::chrono::steady_clock::now() + within)
{
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        if (over_.wait_until(lock, at_, [this] { return ended_; }))
            return;
        passed_ = true;
        lock.unlock();
        closeAll();
    });
}

Deadline::~Deadline()
{
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    over_.notify_all();
    watchdog_.join();
}

bool Deadline::passed() const
{
    std::lock_guard lock(mutex_);
    return passed_;
}

void Deadline::watch(const uno::Reference<connection::XConnection> &link)
{
    bool now = false;
    {
        std::lock_guard lock(mutex_);
        links_.push_back(link);
        now = passed_;
    }
    if (now)
        closeAll();
}

void Deadline::closeAll()
{
    std::vector<uno::Reference<connection::XConnection>> links;
    {
        std::lock_guard lock(mutex_);
        links = links_;
    }
    for (const uno::Reference<connection::XConnection> &link : links) {
        try {
            link->close(); // once only, whoever else closes it
        } catch (...) {
        }
    }
}

std::string Deadline::notAnswered(const std::string &what) const
{
    return "LibreOffice не ответил за " + std::to_string(within_.count()) + " с: " + what;
}

Connection::Connection(css::uno::Reference<css::connection::XConnection> link,
    css::uno::Reference<css::lang::XComponent> bridge,
    css::uno::Reference<css::uno::XComponentContext> context)
    : link_(std::move(link))
    , bridge_(std::move(bridge))
    , context_(std::move(context))
{
}

void Connection::holdStartedOffice(std::unique_ptr<OfficeProcess> office)
{
    startedOffice_ = std::move(office);
}

Connection::~Connection()
{
    context_.clear();
    try {
        bridge_->dispose();
    } catch (...) {
        // A bridge whose office has gone is disposed all the same.
    }
    // Only now, with our calls done, may the watcher end the office.
    startedOffice_.reset();
}

// A bridge to the office listening on `pipe`, or null when none listens.
std::unique_ptr<Connection> TryConnect(const std::string &pipe, Deadline *deadline)
{
    IgnoreBrokenPipes();
    const uno::Reference<uno::XComponentContext> local = LocalContext();
    uno::Reference<connection::XConnection> link;
    try {
        link = connection::Connector::create(local)->connect(FromUtf8("pipe,name=" + pipe));
    } catch (const connection::NoConnectException &) {
        return nullptr;
    }
    // An office that takes the connection and never answers on it holds
    // the calls below until the deadline closes it.
    if (deadline)
        deadline->watch(link);
    const uno::Reference<bridge::XBridge> bridge
        = bridge::BridgeFactory::create(local)->createBridge(
            OUString(), "urp", link, uno::Reference<bridge::XInstanceProvider>());
    const uno::Reference<lang::XComponent> component(bridge, uno::UNO_QUERY_THROW);
    uno::Reference<uno::XComponentContext> remote;
    try {
        remote.set(bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY);
    } catch (const uno::RuntimeException &) {
        // An office on its way out takes the connection and drops it: no
        // office to use.
        component->dispose();
        return nullptr;
    } catch (...) {
        component->dispose();
        throw;
    }
    if (!remote.is()) {
        component->dispose();
        return nullptr;
    }
    return std::make_unique<Connection>(link, component, remote);
}

std::string ToUtf8(const OUString &text)
{
    const OString utf8 = OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(utf8.getStr(), static_cast<std::size_t>(utf8.getLength()));
}

OUString FromUtf8(const std::string &text)
{
    return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

// LibreOffice appends where in its sources an error arose (" at
// ./sfx2/source/doc/sfxbasemodel.cxx:123"); a person has no use for it.
// Trailing blanks and full stops go too, so the dialog's own full stop follows.
std::string Readable(std::string message)
{
    static const std::regex location(R"((\s+at\s+\S+\.(cxx|hxx|cpp|c|h):\d+)+\s*$)");
    message = std::regex_replace(message, location, "");
    while (!message.empty()
        && (static_cast<unsigned char>(message.back()) <= 32 || message.back() == '.'))
        message.pop_back();
    return message;
}

std::string PipeName(const StartOptions &options)
{
    return options.pipeName.empty() ? "kvarnel-" + std::to_string(::getuid()) : options.pipeName;
}

std::unique_ptr<Connection> Connect(const StartOptions &options, Deadline &deadline)
{
    const std::string office = options.officeProgram.empty() ? FindOffice() : options.officeProgram;
    if (office.empty())
        throw CannotStart("LibreOffice не найден: на пути поиска нет программы soffice");
    if (!IsExecutable(office))
        throw CannotStart("LibreOffice не найден: нет программы " + office);
    const std::string pipe = PipeName(options);

    // An office that an earlier press started may still be listening.
    if (std::unique_ptr<Connection> connection = TryConnect(pipe, &deadline))
        return connection;
    if (deadline.passed())
        throw CannotStart(deadline.notAnswered("офис на канале " + pipe
            + " принял соединение, "
              "но не отвечает"));
    const std::string watcher
        = options.watcherProgram.empty() ? WatcherBesideThisModule() : options.watcherProgram;
    std::vector<std::string> arguments = { "--invisible", "--nologo", "--norestore", "--nodefault",
        "--nolockcheck", "--accept=pipe,name=" + pipe + ";urp;" };
    if (options.headless)
        arguments.push_back("--headless");
    if (!options.profileUrl.empty())
        arguments.push_back("-env:UserInstallation=" + options.profileUrl);
    auto process = std::make_unique<OfficeProcess>(
        watcher, pipe, office, arguments, OfficeEnvironment(ProcessEnvironment()), deadline.at());
    const auto started = std::chrono::steady_clock::now();
    auto until = deadline.at();
    bool handedOver = false;
    const auto within = [&] {
        const auto waited = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - started);
        return " за " + std::to_string(waited.count()) + " с";
    };
    for (;;) {
        switch (process->await(until)) {
        case OfficeProcess::Outcome::Accepted:
            if (std::unique_ptr<Connection> connection = TryConnect(pipe, &deadline)) {
                if (!handedOver)
                    connection->holdStartedOffice(std::move(process));
                return connection;
            }
            if (deadline.passed()) {
                process->terminate();
                throw CannotStart(deadline.notAnswered(
                    "LibreOffice (" + office + ") принял соединение, но не отвечает"));
            }
            break; // accepted and gone again: its end is reported next
        case OfficeProcess::Outcome::Ended: {
            const int status = process->ended().value_or(-1);
            // Exit status 0: it handed the start to an office that was
            // already running, which will accept in its stead.
            if (handedOver || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                throw CannotStart(
                    "LibreOffice (" + office + ") " + DescribeWaitStatus(status) + " при запуске");
            handedOver = true;
            // A running office accepts at once; one that could not open its
            // display is not worth the whole wait.
            until = std::min(until,
                std::chrono::steady_clock::now() + std::chrono::seconds(options.handOverSeconds));
            break;
        }
        case OfficeProcess::Outcome::WatcherGone:
            if (handedOver)
                throw CannotStart("LibreOffice (" + office
                    + ") завершился с кодом 0 при запуске, и ни один офис не принял соединение по "
                      "каналу "
                    + pipe + within());
            throw CannotStart("наблюдатель за LibreOffice (" + watcher + ") неожиданно завершился");
        case OfficeProcess::Outcome::TimedOut:
            process->terminate();
            // An office that exits with status 0 has handed the request
            // over, or (LibreOffice's way) could not open the display.
            throw CannotStart(handedOver ? "LibreOffice (" + office
                        + ") завершился с кодом 0 при запуске, и ни один офис не принял "
                          "соединение по каналу "
                        + pipe + within()
                                         : "LibreOffice (" + office
                        + ") не принял соединение по каналу " + pipe + within());
        }
    }
}

std::unique_ptr<Connection> Connect(const StartOptions &options)
{
    Deadline deadline(
        std::chrono::seconds(options.connectSeconds > 0 ? options.connectSeconds : 60));
    return Connect(options, deadline);
}

} // namespace kvarnel::office
