// SPDX-License-Identifier: GPL-3.0-or-later
// kvarnel-watch: starts an office for the table button, says when it accepts
// connections and how it ended, reaps it, and ends it once it shows no
// document after the press that started it is over. The protocol is in
// WatchReport.h.
//
// An office that only took over our start for one that was already running
// (it exits with status 0, and the running one accepts instead) is not ours:
// it is never ended, and the watcher goes once that office accepts.

#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeDocuments.h"
#include "table/libreoffice/connection/WatchReport.h"

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/document/DocumentEvent.hpp>
#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>
#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/theGlobalEventBroadcaster.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/pidfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace css;

namespace kvarnel::office {
namespace {

// How long an office that took over our start has to accept, unless
// KVARNEL_HANDOVER_SECONDS says otherwise (the tests, where nothing will).
constexpr std::chrono::seconds kHandOverGrace(kHandOverSeconds);

std::chrono::seconds HandOverGrace()
{
    if (const char *text = std::getenv("KVARNEL_HANDOVER_SECONDS")) {
        char *end = nullptr;
        const long seconds = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && seconds >= 0 && seconds <= 3600)
            return std::chrono::seconds(seconds);
    }
    return kHandOverGrace;
}

// How long an office asked to end, and showing nothing, has to end before
// it is sent SIGTERM, and then SIGKILL: one that was asked in the middle of
// some work may hang in its termination.
constexpr std::chrono::seconds kTerminationGrace(10);

// How often the pipe is tried when no notice of it came: the pipe's file
// is looked for where LibreOffice puts it, and this is only for a system
// where it is elsewhere.
constexpr int kFallbackMilliseconds = 500;

int gReports = kWatchDescriptor; // -1 once the press has closed its end

void Report(WatchReport::Kind kind, int value)
{
    if (gReports < 0)
        return;
    const WatchReport report { kind, value };
    while (::send(gReports, &report, sizeof report, MSG_NOSIGNAL) < 0 && errno == EINTR) { }
}

int Poll(std::vector<pollfd> &descriptors, int timeout)
{
    int count;
    do
        count = ::poll(descriptors.data(), descriptors.size(), timeout);
    while (count < 0 && errno == EINTR);
    return count;
}

// The office's wait status once it has ended; blocks.
int Reap(pid_t office)
{
    int status = 0;
    while (::waitpid(office, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

// Whether the press has closed its end of the report socket; reads nothing
// that matters (the press sends nothing).
bool PressIsOver()
{
    char byte;
    const ssize_t got = ::recv(gReports, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// Notices that the office's pipe has appeared: LibreOffice makes its pipe
// as a socket named OSL_PIPE_<uid>_<name> in /tmp, or in /var/tmp where
// /tmp cannot be written.
class PipeNotices {
public:
    explicit PipeNotices(const std::string &pipe)
        : name_("OSL_PIPE_" + std::to_string(::getuid()) + "_" + pipe)
    {
        descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const char *folder = ::access("/tmp", W_OK) == 0 ? "/tmp" : "/var/tmp";
        if (descriptor_ >= 0)
            ::inotify_add_watch(descriptor_, folder, IN_CREATE | IN_MOVED_TO | IN_ATTRIB);
    }
    ~PipeNotices()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    PipeNotices(const PipeNotices &) = delete;
    PipeNotices &operator=(const PipeNotices &) = delete;

    int descriptor() const { return descriptor_; }

    // Reads what has come; true when a notice named the pipe.
    bool namedThePipe()
    {
        alignas(inotify_event) char buffer[4096];
        bool named = false;
        for (;;) {
            const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
            if (got <= 0)
                return named;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && name_ == event->name)
                    named = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    std::string name_;
    int descriptor_ = -1;
};

// Connects to the office as soon as it accepts: at each notice of its
// pipe, with a few quick tries for the moment between the pipe's making and
// its listening, or when `ended` becomes readable (the office has ended),
// null. `until` bounds the wait when it is not empty.
std::unique_ptr<Connection> AwaitAcceptance(
    const std::string &pipe, int ended, std::optional<std::chrono::steady_clock::time_point> until)
{
    using Clock = std::chrono::steady_clock;
    PipeNotices notices(pipe);
    Clock::time_point nextTry = Clock::now(); // the first at once
    std::chrono::milliseconds quick(0); // the next quick try's delay; 0: none
    for (;;) {
        if (Clock::now() >= nextTry) {
            if (std::unique_ptr<Connection> connection = TryConnect(pipe))
                return connection;
            const bool again = quick.count() > 0 && quick.count() < 64;
            nextTry
                = Clock::now() + (again ? quick : std::chrono::milliseconds(kFallbackMilliseconds));
            quick = again ? quick * 2 : std::chrono::milliseconds(0);
        }
        const Clock::time_point wake = until ? std::min(nextTry, *until) : nextTry;
        if (until && Clock::now() >= *until)
            return nullptr;
        const auto timeout = std::max<std::chrono::milliseconds::rep>(
            0, std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count());
        std::vector<pollfd> descriptors { { notices.descriptor(), POLLIN, 0 } };
        if (ended >= 0)
            descriptors.push_back({ ended, POLLIN, 0 });
        if (Poll(descriptors, static_cast<int>(timeout)) > 0) {
            if (ended >= 0 && descriptors[1].revents != 0)
                return nullptr;
            if (notices.namedThePipe()) {
                quick = std::chrono::milliseconds(1);
                nextTry = Clock::now();
            }
        }
    }
}

// Wakes the watcher's loop: a document was closed, and remembers which, so
// that a document still on its way out is not taken as shown; or the
// office's main thread has come back to its loop.
class Wakes {
public:
    Wakes()
        : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }
    ~Wakes()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Wakes(const Wakes &) = delete;
    Wakes &operator=(const Wakes &) = delete;

    int descriptor() const { return descriptor_; }

    void documentClosed(const uno::Reference<uno::XInterface> &document)
    {
        {
            std::lock_guard lock(mutex_);
            closing_.push_back(document);
            ++closes_;
        }
        wake();
    }

    void officeIsIdle()
    {
        {
            std::lock_guard lock(mutex_);
            ++idles_;
        }
        wake();
    }

    struct Taken {
        int closes;
        int idles;
        std::vector<uno::Reference<uno::XInterface>> closing;
    };
    Taken take()
    {
        eventfd_t count;
        ::eventfd_read(descriptor_, &count);
        std::lock_guard lock(mutex_);
        Taken taken { closes_, idles_, closing_ };
        closes_ = 0;
        idles_ = 0;
        return taken;
    }

private:
    void wake()
    {
        const eventfd_t one = 1;
        ::eventfd_write(descriptor_, one);
    }

    int descriptor_;
    std::mutex mutex_;
    int closes_ = 0;
    int idles_ = 0;
    std::vector<uno::Reference<uno::XInterface>> closing_;
};

// Both called from the bridge's threads; the office waits for the answer,
// so nothing is asked of it here.
class DocumentCloseListener : public cppu::WeakImplHelper1<document::XDocumentEventListener> {
public:
    explicit DocumentCloseListener(Wakes &wakes)
        : wakes_(wakes)
    {
    }
    void SAL_CALL documentEventOccured(const document::DocumentEvent &event) override
    {
        if (event.EventName == "OnUnload" || event.EventName == "OnViewClosed")
            wakes_.documentClosed(event.Source);
    }
    void SAL_CALL disposing(const lang::EventObject &) override { }

private:
    Wakes &wakes_;
};

class IdleCallback : public cppu::WeakImplHelper1<awt::XCallback> {
public:
    explicit IdleCallback(Wakes &wakes)
        : wakes_(wakes)
    {
    }
    void SAL_CALL notify(const uno::Any &) override { wakes_.officeIsIdle(); }

private:
    Wakes &wakes_;
};

// Asks the office to end when it shows no document, and says whether it is
// ending. A press in the middle of its work refuses (the office then goes
// on, and the press looks again once it is over).
bool EndIfNothingIsShown(const uno::Reference<frame::XDesktop2> &desktop,
    const std::vector<uno::Reference<uno::XInterface>> &closing)
{
    try {
        return !ShowsADocument(desktop, closing) && desktop->terminate();
    } catch (const uno::Exception &) {
        // The office went while we looked, or while it ended.
        return true;
    }
}

// Watches our own office until it ends. A look at what it shows is made
// only once its main thread is back in its loop, after whatever closed a
// document has run its course: ending the office in the middle of closing
// a window could leave it hung.
void Watch(pid_t office, int officeEnded, std::unique_ptr<Connection> connection)
{
    const uno::Reference<uno::XComponentContext> context = connection->context();
    const uno::Reference<frame::XDesktop2> desktop = frame::Desktop::create(context);
    Wakes wakes;
    const uno::Reference<document::XDocumentEventListener> listener(
        new DocumentCloseListener(wakes));
    const uno::Reference<awt::XCallback> idle(new IdleCallback(wakes));
    const uno::Reference<awt::XRequestCallback> whenIdle = awt::AsyncCallback::create(context);
    const uno::Reference<document::XDocumentEventBroadcaster> events(
        frame::theGlobalEventBroadcaster::get(context), uno::UNO_QUERY_THROW);
    events->addDocumentEventListener(listener);

    bool pressIsOver = false;
    std::optional<std::chrono::steady_clock::time_point> forceAt;
    int signal = SIGTERM;
    for (;;) {
        std::vector<pollfd> descriptors { { officeEnded, POLLIN, 0 },
            { wakes.descriptor(), POLLIN, 0 } };
        if (gReports >= 0)
            descriptors.push_back({ gReports, POLLIN, 0 });
        int timeout = -1;
        if (forceAt) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                *forceAt - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::kill(-office, signal); // the office's own process group
                signal = SIGKILL;
                forceAt = std::chrono::steady_clock::now() + kTerminationGrace;
                continue;
            }
            timeout = static_cast<int>(left.count());
        }
        if (Poll(descriptors, timeout) <= 0)
            continue;
        if (descriptors[0].revents != 0)
            break;
        bool look = false;
        if (descriptors.size() > 2 && descriptors[2].revents != 0 && PressIsOver()) {
            ::close(gReports);
            gReports = -1;
            pressIsOver = true;
            look = true;
        }
        if (descriptors[1].revents != 0) {
            const Wakes::Taken taken = wakes.take();
            if (taken.closes > 0 && pressIsOver)
                look = true;
            if (taken.idles > 0 && pressIsOver && !forceAt
                && EndIfNothingIsShown(desktop, taken.closing))
                forceAt = std::chrono::steady_clock::now() + kTerminationGrace;
        }
        if (look) {
            try {
                whenIdle->addCallback(idle, uno::Any());
            } catch (const uno::Exception &) {
                break; // the office has gone
            }
        }
    }
    try {
        events->removeDocumentEventListener(listener);
    } catch (const uno::Exception &) {
        // The office has gone, and its bridge with it.
    }
}

} // namespace
} // namespace kvarnel::office

int main(int argc, char **argv)
{
    using namespace kvarnel::office;

    if (argc < 3)
        return 2;
    const std::string pipe = argv[1];
    const pid_t office = ::fork();
    if (office == 0) {
        ::close(kWatchDescriptor);
        ::setpgid(0, 0); // a group of its own, to be ended whole if need be
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    Report(WatchReport::kStarted, office > 0 ? static_cast<int>(office) : -1);
    if (office < 0)
        return 1;
    const int officeEnded = ::pidfd_open(office, 0);

    std::unique_ptr<Connection> connection;
    try {
        connection = AwaitAcceptance(pipe, officeEnded, std::nullopt);
    } catch (const std::exception &) {
        // No UNO here: nothing to watch but the office's end.
    } catch (const uno::Exception &) {
    }
    if (!connection) {
        const int status = Reap(office);
        Report(WatchReport::kEnded, status);
        // Status 0: it handed our start over to an office that was running
        // already, which accepts in its stead; that office is not ours.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            try {
                if (AwaitAcceptance(pipe, -1, std::chrono::steady_clock::now() + HandOverGrace()))
                    Report(WatchReport::kAccepted, 0);
            } catch (...) {
            }
        }
        return 0;
    }
    Report(WatchReport::kAccepted, 0);
    try {
        Watch(office, officeEnded, std::move(connection));
    } catch (...) {
        // The office went while we set up: its end follows.
    }
    connection.reset();
    Report(WatchReport::kEnded, Reap(office));
    return 0;
}
