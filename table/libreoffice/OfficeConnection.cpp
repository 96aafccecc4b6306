#include "OfficeConnection.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <regex>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace css;
using rtl::OString;
using rtl::OUString;

namespace kvarnel::office {

namespace {

bool IsExecutable(const std::string &path)
{
    struct stat info { };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(path.c_str(), X_OK) == 0;
}

std::string Directory(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Starts the office; -1 when it cannot be run at all.
pid_t StartOffice(const std::string &program, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child != 0)
        return child;
    // In the child: detached from our terminal (setsid), so that it outlives
    // the program and takes no signals meant for it; no output on ours.
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO)
            ::close(null);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// The UNO runtime of this process, made once from the office's own bootstrap
// files (unorc names the type and service registries, fundamentalrc adds the
// office's API types) and kept, like the libraries, for the process's life.
uno::Reference<uno::XComponentContext> LocalContext(const std::string &office)
{
    static uno::Reference<uno::XComponentContext> context;
    if (!context.is()) {
        rtl::Bootstrap::set("URE_BOOTSTRAP",
            FromUtf8("vnd.sun.star.pathname:" + Directory(office) + "/fundamentalrc"));
        OUString iniUrl;
        osl::FileBase::getFileURLFromSystemPath(FromUtf8(Directory(office) + "/unorc"), iniUrl);
        context = cppu::defaultBootstrap_InitialComponentContext(iniUrl);
    }
    return context;
}

uno::Reference<uno::XComponentContext> TryConnect(
    const uno::Reference<bridge::XUnoUrlResolver> &resolver, const OUString &url)
{
    try {
        return uno::Reference<uno::XComponentContext>(resolver->resolve(url), uno::UNO_QUERY);
    } catch (const connection::NoConnectException &) {
        return {};
    }
}

} // namespace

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

css::uno::Reference<css::uno::XComponentContext> Connect(const StartOptions &options)
{
    const std::string office = options.officeProgram.empty() ? FindOffice() : options.officeProgram;
    if (!IsExecutable(office))
        throw CannotStart("LibreOffice was not found");
    const uno::Reference<uno::XComponentContext> local = LocalContext(office);
    const uno::Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
    const std::string pipe
        = options.pipeName.empty() ? "kvarnel-" + std::to_string(::getuid()) : options.pipeName;
    const OUString url = FromUtf8("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext");

    // An office that an earlier press started may still be listening.
    uno::Reference<uno::XComponentContext> remote = TryConnect(resolver, url);
    if (remote.is())
        return remote;
    std::vector<std::string> arguments = { "--invisible", "--nologo", "--norestore", "--nodefault",
        "--nolockcheck", "--accept=pipe,name=" + pipe + ";urp;" };
    if (options.headless)
        arguments.push_back("--headless");
    if (!options.profileUrl.empty())
        arguments.push_back("-env:UserInstallation=" + options.profileUrl);
    const pid_t child = StartOffice(office, arguments);
    if (child < 0)
        throw CannotStart("LibreOffice could not be started");
    const int seconds = options.connectSeconds > 0 ? options.connectSeconds : 60;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool running = true;
    while (!remote.is()) {
        int status = 0;
        if (running && ::waitpid(child, &status, WNOHANG) == child) {
            running = false;
            // Exit status 0: it handed the request to an office that was
            // already running, which will accept in its stead.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                throw CannotStart("LibreOffice exited at start");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            if (running)
                ::kill(child, SIGTERM);
            throw CannotStart("LibreOffice did not answer");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        remote = TryConnect(resolver, url);
    }
    return remote;
}

} // namespace kvarnel::office
