// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/connection/OfficeProcess.h"

#include "table/libreoffice/connection/CannotStart.h"
#include "table/libreoffice/connection/WatchReport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvarnel::office {

namespace {

pid_t WaitFor(pid_t child, int *status)
{
    pid_t result;
    do
        result = ::waitpid(child, status, 0);
    while (result < 0 && errno == EINTR);
    return result;
}

// In a child of a process that may run several threads only
// async-signal-safe calls are made, and nothing is allocated.
void SendFromChild(int socket, WatchReport report)
{
    // MSG_NOSIGNAL: a reader that has stopped listening raises no SIGPIPE.
    while (::send(socket, &report, sizeof report, MSG_NOSIGNAL) < 0 && errno == EINTR) { }
}

// The watcher keeps nothing of ours open: no terminal, no pipe that someone
// waits to see closed, no window-system connection. Only the status socket
// stays, as descriptor 3.
void KeepOnlyTheStatusSocket(int socket)
{
    if (socket <= kWatchDescriptor) // out of the way of the standard three and of 3
        socket = ::fcntl(socket, F_DUPFD, kWatchDescriptor + 1);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    ::dup2(socket, kWatchDescriptor); // without close-on-exec
    if (::close_range(kWatchDescriptor + 1, ~0u, 0) != 0) {
        for (int descriptor = kWatchDescriptor + 1; descriptor < 65536; ++descriptor)
            ::close(descriptor);
    }
}

// The watcher, no longer our child (its parent has exited), detached from
// our terminal and with the signals a program started afresh has: we
// ignore broken pipes for the office's connection, and an ignored signal
// would stay ignored across exec.
[[noreturn]] void RunWatcher(int socket, const char *watcher, char *const *argv, char *const *envp)
{
    ::setsid();
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    KeepOnlyTheStatusSocket(socket);
    ::execve(watcher, argv, envp);
    SendFromChild(kWatchDescriptor, { WatchReport::kStarted, -1 });
    ::_exit(127);
}

bool ReceiveAll(int socket, void *data, std::size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = ::recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

OfficeProcess::OfficeProcess(const std::string &watcher, const std::string &pipe,
    const std::string &program, const std::vector<std::string> &arguments,
    const std::vector<std::string> &environment, std::chrono::steady_clock::time_point deadline)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(watcher.c_str()));
    argv.push_back(const_cast<char *>(pipe.c_str()));
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);

    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw CannotStart("не удалось запустить LibreOffice: нет сокета для наблюдателя");
    const pid_t intermediate = ::fork();
    if (intermediate == 0) {
        ::close(sockets[0]);
        // The intermediate exits at once, so the watcher it leaves behind is
        // adopted by the system and never waits on us.
        if (::fork() == 0)
            RunWatcher(sockets[1], watcher.c_str(), argv.data(), envp.data());
        ::_exit(0);
    }
    ::close(sockets[1]);
    if (intermediate < 0) {
        ::close(sockets[0]);
        throw CannotStart("не удалось запустить LibreOffice: не удалось создать процесс");
    }
    int status = 0;
    WaitFor(intermediate, &status);
    statusSocket_ = sockets[0];
    // A watcher that never says a word is not waited for past the deadline.
    pollfd ready { statusSocket_, POLLIN, 0 };
    int count = 0;
    do {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        count = ::poll(&ready, 1,
            static_cast<int>(
                std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1000 * 1000)));
    } while ((count < 0 && errno == EINTR)
        || (count == 0 && std::chrono::steady_clock::now() < deadline));
    WatchReport started {};
    if (count <= 0) {
        ::close(statusSocket_);
        statusSocket_ = -1;
        throw CannotStart(
            "наблюдатель за LibreOffice (" + watcher + ") не сообщил о запуске офиса в срок");
    }
    if (!ReceiveAll(statusSocket_, &started, sizeof started)
        || started.kind != WatchReport::kStarted || started.value <= 0) {
        ::close(statusSocket_);
        statusSocket_ = -1;
        throw CannotStart(
            "не удалось запустить наблюдатель " + watcher + " и через него LibreOffice");
    }
    pid_ = static_cast<pid_t>(started.value);
}

OfficeProcess::~OfficeProcess()
{
    if (statusSocket_ >= 0)
        ::close(statusSocket_);
}

std::optional<OfficeProcess::Outcome> OfficeProcess::take(int timeoutMilliseconds)
{
    if (statusSocket_ < 0)
        return Outcome::WatcherGone;
    pollfd ready { statusSocket_, POLLIN, 0 };
    int count;
    do
        count = ::poll(&ready, 1, timeoutMilliseconds);
    while (count < 0 && errno == EINTR);
    if (count <= 0)
        return std::nullopt;
    WatchReport report {};
    if (!ReceiveAll(statusSocket_, &report, sizeof report)) {
        ::close(statusSocket_);
        statusSocket_ = -1;
        return Outcome::WatcherGone;
    }
    if (report.kind == WatchReport::kEnded) {
        ended_ = report.value;
        return Outcome::Ended;
    }
    if (report.kind == WatchReport::kAccepted)
        return Outcome::Accepted;
    return take(0);
}

OfficeProcess::Outcome OfficeProcess::await(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return Outcome::TimedOut;
        if (std::optional<Outcome> outcome = take(static_cast<int>(
                std::min<std::chrono::milliseconds::rep>(left.count(), 1000 * 1000))))
            return *outcome;
    }
}

std::optional<int> OfficeProcess::ended()
{
    while (!ended_) {
        const std::optional<Outcome> outcome = take(0);
        if (!outcome)
            break;
        // A watcher that vanished without a word leaves the office's end
        // unknown; it is taken as an end all the same, as nothing will
        // report it later.
        if (*outcome == Outcome::WatcherGone)
            ended_ = -1;
    }
    return ended_;
}

void OfficeProcess::terminate()
{
    if (ended() || statusSocket_ < 0)
        return;
    const char request = kEndTheOffice;
    while (::send(statusSocket_, &request, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) { }
}

std::string DescribeWaitStatus(int status)
{
    if (status == -1)
        return "завершился";
    if (WIFEXITED(status))
        return "завершился с кодом " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "остановлен сигналом " + std::to_string(WTERMSIG(status));
    return "завершился";
}

} // namespace kvarnel::office
