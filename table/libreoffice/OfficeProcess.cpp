#include "table/libreoffice/OfficeProcess.h"

#include "table/libreoffice/OfficeConnection.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvarnel::office {

namespace {

// What the watcher sends: the office's process id, then its wait status.
struct Report {
    pid_t pid;
    int status;
};

// A status the watcher sends when the office could not be made at all.
constexpr int kNotForked = -1;

pid_t WaitFor(pid_t child, int *status)
{
    pid_t result;
    do
        result = ::waitpid(child, status, 0);
    while (result < 0 && errno == EINTR);
    return result;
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

// In a child of a process that may run several threads only
// async-signal-safe calls are made, and nothing is allocated.
void SendFromChild(int socket, int value)
{
    // MSG_NOSIGNAL: a reader that has stopped listening raises no SIGPIPE.
    while (::send(socket, &value, sizeof value, MSG_NOSIGNAL) < 0 && errno == EINTR) { }
}

[[noreturn]] void RunOffice(const char *program, char *const *argv, char *const *envp)
{
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The program ignores broken pipes for its connection to the office; an
    // ignored signal would stay ignored across exec, so the office gets back
    // the default that a program started afresh has.
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(program, argv, envp);
    ::_exit(127);
}

// The watcher and the office keep nothing of ours open: no terminal, no
// pipe that someone waits to see closed, no window-system connection. Only
// the status socket stays, as descriptor 3.
constexpr int kStatusDescriptor = 3;

void KeepOnlyTheStatusSocket(int socket)
{
    if (socket <= STDERR_FILENO) // out of the way of the standard three
        socket = ::fcntl(socket, F_DUPFD, kStatusDescriptor + 1);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO && null != socket)
            ::close(null);
    }
    if (socket != kStatusDescriptor)
        ::dup2(socket, kStatusDescriptor);
    if (::close_range(kStatusDescriptor + 1, ~0u, 0) != 0) {
        for (int descriptor = kStatusDescriptor + 1; descriptor < 65536; ++descriptor)
            ::close(descriptor);
    }
}

// The watcher: no longer our child (its parent has exited), it starts the
// office, reports the office's id, waits for it and reports how it ended.
[[noreturn]] void Watch(int socket, const char *program, char *const *argv, char *const *envp)
{
    ::setsid(); // detached: no terminal of ours, none of its signals
    ::prctl(PR_SET_NAME, "kvarnel-watch");
    KeepOnlyTheStatusSocket(socket);
    socket = kStatusDescriptor;
    const pid_t office = ::fork();
    if (office == 0) {
        ::close(socket);
        RunOffice(program, argv, envp);
    }
    SendFromChild(socket, office < 0 ? kNotForked : static_cast<int>(office));
    int status = 0;
    if (office > 0 && WaitFor(office, &status) == office)
        SendFromChild(socket, status);
    ::_exit(0);
}

} // namespace

OfficeProcess::OfficeProcess(const std::string &program, const std::vector<std::string> &arguments,
    const std::vector<std::string> &environment)
{
    std::vector<char *> argv;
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
        throw CannotStart("LibreOffice could not be started: no socket for its watcher");
    const pid_t intermediate = ::fork();
    if (intermediate == 0) {
        ::close(sockets[0]);
        // The intermediate exits at once, so the watcher it leaves behind is
        // adopted by the system and never waits on us.
        if (::fork() == 0)
            Watch(sockets[1], program.c_str(), argv.data(), envp.data());
        ::_exit(0);
    }
    ::close(sockets[1]);
    if (intermediate < 0) {
        ::close(sockets[0]);
        throw CannotStart("LibreOffice could not be started: no process could be made");
    }
    int status = 0;
    WaitFor(intermediate, &status);
    statusSocket_ = sockets[0];
    int office = kNotForked;
    if (!ReceiveAll(statusSocket_, &office, sizeof office) || office == kNotForked) {
        ::close(statusSocket_);
        statusSocket_ = -1;
        throw CannotStart("LibreOffice could not be started: no process could be made");
    }
    pid_ = static_cast<pid_t>(office);
}

OfficeProcess::~OfficeProcess()
{
    if (statusSocket_ >= 0)
        ::close(statusSocket_);
}

std::optional<int> OfficeProcess::ended()
{
    if (ended_ || statusSocket_ < 0)
        return ended_;
    pollfd ready { statusSocket_, POLLIN, 0 };
    if (::poll(&ready, 1, 0) <= 0)
        return std::nullopt;
    int status = 0;
    // A watcher that vanished without a word leaves the office's end unknown;
    // it is taken as an end all the same, as nothing will report it later.
    ended_ = ReceiveAll(statusSocket_, &status, sizeof status) ? status : -1;
    return ended_;
}

void OfficeProcess::terminate()
{
    if (!ended() && pid_ > 0)
        ::kill(pid_, SIGTERM);
}

std::string DescribeWaitStatus(int status)
{
    if (status == -1)
        return "ended";
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "was ended by signal " + std::to_string(WTERMSIG(status));
    return "ended";
}

} // namespace kvarnel::office
