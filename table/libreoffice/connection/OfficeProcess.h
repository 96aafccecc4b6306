// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An office that this program starts, detached from it. The watcher program
// kvarnel-watch stands between the two: it starts the office, says when the
// office accepts connections and how it ended, reaps it, so it is never left
// a zombie of ours however long we run, and ends it once it shows no
// document after the press that started it is over (WatchReport.h).

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kvarnel::office {

class OfficeProcess {
public:
    // Starts `watcher` for the office `program` with `arguments` and the
    // environment `environment` ("NAME=value" entries), detached from our
    // terminal (setsid), its output sent to /dev/null. `pipe` is the pipe the
    // office is told to accept on. Throws CannotStart when neither the
    // watcher nor the office could be started, or when the watcher has not
    // reported the office's start by `deadline`.
    OfficeProcess(const std::string &watcher, const std::string &pipe, const std::string &program,
        const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
        std::chrono::steady_clock::time_point deadline
        = std::chrono::steady_clock::now() + std::chrono::seconds(60));
    // Tells the watcher that the press is over; the office runs on.
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    pid_t pid() const { return pid_; }

    enum class Outcome {
        Accepted, // the office accepts connections on the pipe
        Ended, // the office ended: ended() says how
        WatcherGone, // the watcher ended without a word more
        TimedOut,
    };
    // Waits until the watcher says something new or `deadline` passes, and
    // says what. A report that came earlier is taken first.
    Outcome await(std::chrono::steady_clock::time_point deadline);

    // The office's wait status once it has ended (as waitpid gives it), or
    // nothing while it runs, as far as reports have come. Does not block.
    std::optional<int> ended();

    // Has the watcher end an office that is still running: its whole
    // process group is asked to terminate, and killed after a grace.
    void terminate();

private:
    std::optional<Outcome> take(int timeoutMilliseconds);

    pid_t pid_ = -1;
    int statusSocket_ = -1;
    std::optional<int> ended_;
};

// How an office that ended is described to a person: "завершилась с кодом 1",
// "остановлена сигналом 9".
std::string DescribeWaitStatus(int status);

} // namespace kvarnel::office
