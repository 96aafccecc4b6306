#pragma once

// An office that this program starts, detached from it. A watcher process
// stands between the two: it waits for the office and reports how it ended,
// so the office is never left as a zombie of ours however long we run, and
// its exit status can still be told while we wait for it to accept.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kvarnel::office {

class OfficeProcess {
public:
    // Starts `program` with `arguments` and the environment `environment`
    // ("NAME=value" entries), detached from our terminal (setsid), its output sent to
    // /dev/null. Throws CannotStart when no process could be made.
    OfficeProcess(const std::string &program, const std::vector<std::string> &arguments,
        const std::vector<std::string> &environment);
    // Stops listening for the office's end; the office runs on.
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    pid_t pid() const { return pid_; }

    // The office's wait status once it has ended (as waitpid gives it), or
    // nothing while it runs. Does not block.
    std::optional<int> ended();

    // Asks an office that is still running to end.
    void terminate();

private:
    pid_t pid_ = -1;
    int statusSocket_ = -1;
    std::optional<int> ended_;
};

// How an office that ended is described to a person: "exited with status 1",
// "was ended by signal 9".
std::string DescribeWaitStatus(int status);

} // namespace kvarnel::office
