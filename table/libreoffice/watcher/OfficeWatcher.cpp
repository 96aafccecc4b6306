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
#include <atomic>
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
#include <thread>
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
// its process group is sent SIGTERM: one that was asked in the middle of
// some work may hang in its termination.
constexpr std::chrono::seconds kTerminationGrace(10);

// How long the group has after SIGTERM before SIGKILL ends what is left.
constexpr std::chrono::seconds kKillGrace(2);

// How often the pipe is tried when no notice of it came: the pipe's file
// is looked for where LibreOffice puts it, and this is only for a system
// where it is elsewhere.
constexpr int kFallbackMilliseconds = 500;

const int gReports = kWatchDescriptor;

// Sends a report; one to a press that has gone is lost, as it may be.
void Report(WatchReport::Kind kind, int value)
{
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

// An eventfd that one thread sets and another polls.
class Signal {
public:
    Signal()
        : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }
    ~Signal()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Signal(const Signal &) = delete;
    Signal &operator=(const Signal &) = delete;

    int descriptor() const { return descriptor_; }
    void set() { ::eventfd_write(descriptor_, 1); }
    void clear()
    {
        eventfd_t count;
        ::eventfd_read(descriptor_, &count);
    }

private:
    int descriptor_;
};

// Ends the office's whole process group (LibreOffice's starter, the office
// and whatever they started), from a thread of its own, so that an office
// hung in a call of ours is ended all the same: SIGTERM once the delay has
// passed, SIGKILL a grace later or as soon as the office itself has gone.
// The office is reaped only after the ender has stopped (finish()), so that
// the group's number names no other group meanwhile.
class GroupEnder {
public:
    GroupEnder(pid_t group, int officeEnded)
        : group_(group)
        , officeEnded_(officeEnded)
    {
    }
    ~GroupEnder() { cancel(); }
    GroupEnder(const GroupEnder &) = delete;
    GroupEnder &operator=(const GroupEnder &) = delete;

    void endAfter(std::chrono::milliseconds delay)
    {
        std::lock_guard lock(mutex_);
        if (thread_.joinable())
            return;
        thread_ = std::thread([this, delay] { run(delay); });
    }

    // Calls off an end that has not begun.
    void cancel()
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable())
            return;
        cancel_.set();
        thread_.join();
        cancel_.clear();
    }

    // Waits for an end under way to be over; the office has ended.
    void finish()
    {
        std::lock_guard lock(mutex_);
        if (thread_.joinable())
            thread_.join();
    }

private:
    // Whether the office ended (true) or the end was called off (false)
    // before `timeout`; nothing when the time passed.
    std::optional<bool> wait(std::chrono::milliseconds timeout)
    {
        std::vector<pollfd> descriptors { { cancel_.descriptor(), POLLIN, 0 } };
        if (officeEnded_ >= 0)
            descriptors.push_back({ officeEnded_, POLLIN, 0 });
        if (Poll(descriptors, static_cast<int>(timeout.count())) <= 0)
            return std::nullopt;
        return descriptors[0].revents == 0;
    }

    void run(std::chrono::milliseconds delay)
    {
        std::optional<bool> ended = wait(delay);
        if (ended && !*ended)
            return;
        if (!ended) {
            ::kill(-group_, SIGTERM);
            ended = wait(kKillGrace);
            if (ended && !*ended)
                return;
        }
        // The office's leader, not yet reaped, still holds the group's number.
        ::kill(-group_, SIGKILL);
    }

    const pid_t group_;
    const int officeEnded_;
    Signal cancel_;
    std::mutex mutex_;
    std::thread thread_;
};

// Reads what the press sends, on a thread of its own, so that it is heard
// while the watcher waits in a call to an office that does not answer.
// Until the office accepts, the press closing its end (it is over, or the
// program has gone) or asking for the end ends the office at once: nothing
// of the user's is in an office that never accepted. Afterwards the press's
// end is told through over(), and a request for the end is carried out.
class PressListener {
public:
    explicit PressListener(GroupEnder &ender)
        : ender_(ender)
        , thread_([this] { run(); })
    {
    }
    ~PressListener()
    {
        stop_.set();
        thread_.join();
    }
    PressListener(const PressListener &) = delete;
    PressListener &operator=(const PressListener &) = delete;

    // Set once the press has closed its end.
    int over() const { return over_.descriptor(); }
    bool isOver() const { return isOver_; }
    // Whether the office was ended because the press went before it accepted.
    bool endedTheOffice() const { return endedTheOffice_; }
    void officeAccepted() { accepted_ = true; }

private:
    void run()
    {
        for (;;) {
            std::vector<pollfd> descriptors { { gReports, POLLIN, 0 },
                { stop_.descriptor(), POLLIN, 0 } };
            if (Poll(descriptors, -1) <= 0)
                continue;
            if (descriptors[1].revents != 0)
                return;
            char byte = 0;
            const ssize_t got = ::recv(gReports, &byte, 1, MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            const bool gone = got <= 0;
            if (!accepted_ && (gone || byte == kEndTheOffice)) {
                endedTheOffice_ = true;
                ender_.endAfter(std::chrono::milliseconds(0));
            } else if (!gone && byte == kEndTheOffice) {
                ender_.endAfter(std::chrono::milliseconds(0));
            }
            if (gone) {
                isOver_ = true;
                over_.set();
                return;
            }
        }
    }

    GroupEnder &ender_;
    Signal stop_;
    Signal over_;
    std::atomic<bool> accepted_ = false;
    std::atomic<bool> isOver_ = false;
    std::atomic<bool> endedTheOffice_ = false;
    std::thread thread_;
};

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
    int descriptor() const { return signal_.descriptor(); }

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
        signal_.clear();
        std::lock_guard lock(mutex_);
        Taken taken { closes_, idles_, closing_ };
        closes_ = 0;
        idles_ = 0;
        return taken;
    }

private:
    void wake() { signal_.set(); }

    Signal signal_;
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
// on, and the press looks again once it is over). The ender is armed before
// the office is asked, so that an office that hangs in its termination is
// ended all the same.
bool EndIfNothingIsShown(const uno::Reference<frame::XDesktop2> &desktop,
    const std::vector<uno::Reference<uno::XInterface>> &closing, GroupEnder &ender)
{
    try {
        if (ShowsADocument(desktop, closing))
            return false;
        ender.endAfter(kTerminationGrace);
        if (desktop->terminate())
            return true;
        ender.cancel();
        return false;
    } catch (const uno::Exception &) {
        // The office went while we looked, or while it ended.
        return true;
    }
}

// Watches our own office until it ends. A look at what it shows is made
// only once its main thread is back in its loop, after whatever closed a
// document has run its course: ending the office in the middle of closing
// a window could leave it hung.
void Watch(int officeEnded, std::unique_ptr<Connection> connection, PressListener &press,
    GroupEnder &ender)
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
    bool ending = false;
    for (;;) {
        std::vector<pollfd> descriptors { { officeEnded, POLLIN, 0 },
            { wakes.descriptor(), POLLIN, 0 } };
        if (!pressIsOver)
            descriptors.push_back({ press.over(), POLLIN, 0 });
        if (Poll(descriptors, -1) <= 0)
            continue;
        if (descriptors[0].revents != 0)
            break;
        bool look = false;
        if (descriptors.size() > 2 && descriptors[2].revents != 0) {
            pressIsOver = true;
            look = true;
        }
        if (descriptors[1].revents != 0) {
            const Wakes::Taken taken = wakes.take();
            if (taken.closes > 0 && pressIsOver)
                look = true;
            if (taken.idles > 0 && pressIsOver && !ending
                && EndIfNothingIsShown(desktop, taken.closing, ender))
                ending = true;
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
    if (office > 0)
        ::setpgid(office, office); // the same from this side, so that it holds before any kill
    Report(WatchReport::kStarted, office > 0 ? static_cast<int>(office) : -1);
    if (office < 0)
        return 1;
    const int officeEnded = ::pidfd_open(office, 0);

    int status = 0;
    bool handedOver = false;
    bool accepted = false;
    {
        GroupEnder ender(office, officeEnded);
        PressListener press(ender);
        std::unique_ptr<Connection> connection;
        try {
            connection = AwaitAcceptance(pipe, officeEnded, std::nullopt);
        } catch (const std::exception &) {
            // No UNO here: nothing to watch but the office's end.
        } catch (const uno::Exception &) {
        }
        if (connection && !press.endedTheOffice()) {
            accepted = true;
            press.officeAccepted();
            Report(WatchReport::kAccepted, 0);
            try {
                Watch(officeEnded, std::move(connection), press, ender);
            } catch (...) {
                // The office went while we set up, or stopped answering and
                // was ended: its end follows.
            }
        }
        connection.reset();
        // The office has ended, or is being ended; nothing of the group is
        // left once the ender is done. Only then is it reaped.
        if (officeEnded >= 0) {
            std::vector<pollfd> ended { { officeEnded, POLLIN, 0 } };
            Poll(ended, -1);
        }
        ender.finish();
        status = Reap(office);
        Report(WatchReport::kEnded, status);
        handedOver = !accepted && !press.isOver() && !press.endedTheOffice() && WIFEXITED(status)
            && WEXITSTATUS(status) == 0;
    }
    // Status 0 before it accepted: it handed our start over to an office
    // that was running already, which accepts in its stead; that office is
    // not ours.
    if (handedOver) {
        try {
            if (AwaitAcceptance(pipe, -1, std::chrono::steady_clock::now() + HandOverGrace()))
                Report(WatchReport::kAccepted, 0);
        } catch (...) {
        }
    }
    return 0;
}
