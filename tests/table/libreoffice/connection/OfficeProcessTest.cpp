// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/connection/OfficeProcess.h"
#include "support/ChildProcesses.h"
#include "support/OfficeProcesses.h"
#include "support/ProcFiles.h"
#include "support/TemporaryFolder.h"
#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeEnvironment.h"
#include "table/libreoffice/connection/PressLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <thread>

using namespace kvarnel::office;
namespace fs = std::filesystem;

namespace {

using Environment = std::vector<std::string>;

struct EnvironmentCase {
    const char *why;
    Environment user;
    Environment office;
};

std::ostream &operator<<(std::ostream &out, const EnvironmentCase &c)
{
    return out << c.why;
}

class OfficeEnvironmentTable : public testing::TestWithParam<EnvironmentCase> { };

TEST_P(OfficeEnvironmentTable, GivesTheOfficeALocaleItCanUse)
{
    EXPECT_EQ(OfficeEnvironment(GetParam().user), GetParam().office);
}

INSTANTIATE_TEST_SUITE_P(Cases, OfficeEnvironmentTable,
    testing::Values(EnvironmentCase { "an installed locale is kept", { "HOME=/h", "LANG=C.UTF-8" },
                        { "HOME=/h", "LANG=C.UTF-8" } },
        EnvironmentCase { "no locale at all is the C locale: its characters become UTF-8",
            { "HOME=/h" }, { "HOME=/h", "LC_CTYPE=C.UTF-8" } },
        EnvironmentCase { "LANG=C is ASCII", { "LANG=C" }, { "LANG=C", "LC_CTYPE=C.UTF-8" } },
        EnvironmentCase {
            "LANG=POSIX is ASCII", { "LANG=POSIX" }, { "LANG=POSIX", "LC_CTYPE=C.UTF-8" } },
        EnvironmentCase { "an ASCII LC_CTYPE is replaced", { "LANG=C.UTF-8", "LC_CTYPE=C" },
            { "LANG=C.UTF-8", "LC_CTYPE=C.UTF-8" } },
        EnvironmentCase { "LC_ALL=C would override LC_CTYPE: it goes", { "LC_ALL=C", "LANG=C" },
            { "LANG=C", "LC_ALL=C.UTF-8" } },
        EnvironmentCase { "a missing locale: C.UTF-8, the language kept for the menus",
            { "LANG=xx_XX.UTF-8" }, { "LANG=xx_XX.UTF-8", "LC_ALL=C.UTF-8", "LANGUAGE=xx_XX" } },
        EnvironmentCase { "LC_ALL decides before LANG",
            { "LANG=C.UTF-8", "LC_ALL=xx_XX.UTF-8@euro" },
            { "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "LANGUAGE=xx_XX" } },
        EnvironmentCase { "a usable LC_ALL covers a missing LANG",
            { "LANG=xx_XX.UTF-8", "LC_ALL=C.UTF-8" }, { "LANG=xx_XX.UTF-8", "LC_ALL=C.UTF-8" } },
        EnvironmentCase { "LC_CTYPE decides the characters before LANG",
            { "LC_CTYPE=xx_XX.UTF-8", "LANG=C.UTF-8" },
            { "LC_CTYPE=xx_XX.UTF-8", "LANG=C.UTF-8", "LC_ALL=C.UTF-8" } },
        EnvironmentCase { "the user's own LANGUAGE stays", { "LANG=xx_XX.UTF-8", "LANGUAGE=ru:en" },
            { "LANG=xx_XX.UTF-8", "LANGUAGE=ru:en", "LC_ALL=C.UTF-8" } }));

const char kWatcher[] = KVARNEL_WATCHER;

// What the open file descriptors of a process are, by number.
std::map<int, std::string> OpenDescriptors(pid_t process)
{
    std::map<int, std::string> descriptors;
    for (const auto &entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd")) {
        std::error_code error;
        descriptors[std::stoi(entry.path().filename())] = fs::read_symlink(entry, error).string();
    }
    return descriptors;
}

std::vector<int> Numbers(const std::map<int, std::string> &descriptors)
{
    std::vector<int> numbers;
    for (const auto &[number, target] : descriptors)
        numbers.push_back(number);
    return numbers;
}

// A script in a folder of the test's own, standing in for an office.
class FakeOffice : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    std::string script(const std::string &name, const std::string &body)
    {
        const fs::path path = folder / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    // Waits until the process's end has been reported, up to ten seconds.
    static std::optional<int> awaitEnd(OfficeProcess &process)
    {
        for (int wait = 0; wait < 1000; ++wait) {
            if (std::optional<int> status = process.ended())
                return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    TemporaryFolder temporary { "kvarnel-office-" };
    const fs::path folder = temporary.path();
};

TEST_F(FakeOffice, ItsExitStatusIsReportedAndNoZombieOfOursIsLeft)
{
    OfficeProcess process(
        kWatcher, "kvarnel-fake", script("soffice", "exit 3"), {}, ProcessEnvironment());
    const std::optional<int> status = awaitEnd(process);
    ASSERT_TRUE(status);
    EXPECT_EQ(DescribeWaitStatus(*status), "завершился с кодом 3");
    EXPECT_TRUE(ZombieChildren().empty());
    EXPECT_EQ(ReadProcessStatus(process.pid()).state, '?') << "the office is not reaped";
}

TEST_F(FakeOffice, RunsDetachedWithTheArgumentsAndEnvironmentGiven)
{
    const fs::path seen = folder / "seen";
    // A descriptor of ours that anything we start could inherit.
    const fs::path ours = folder / "ours";
    const int inherited = ::open(ours.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(inherited, 0);
    OfficeProcess process(kWatcher, "kvarnel-fake",
        script("soffice",
            "cd \"${0%/*}\" && printf '%s|' \"$@\" \"$KVARNEL_TEST\" > "
            "seen.part; mv seen.part seen; exec sleep 30"),
        { "--a b", "ä;$(x)" }, { "KVARNEL_TEST=value", "PATH=/usr/bin:/bin" });
    ::close(inherited);
    for (int wait = 0; wait < 1000 && !fs::exists(seen); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(seen);
    std::string arguments;
    std::getline(file, arguments);
    EXPECT_EQ(arguments, "--a b|ä;$(x)|value|");
    const ProcessStatus office = ReadProcessStatus(process.pid());
    EXPECT_NE(office.parent, ::getpid()) << "the office is our child";
    // The shell holds its script open until it has become sleep: what the
    // office holds is seen once it has.
    const std::string command = "/proc/" + std::to_string(process.pid()) + "/comm";
    for (int wait = 0; wait < 1000 && ReadProcFile(command) != "sleep\n"; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ReadProcFile(command), "sleep\n");
    // Neither the watcher nor the office holds anything of ours open: their
    // standard three go to /dev/null, and the office has no more.
    EXPECT_EQ(ReadProcFile("/proc/" + std::to_string(office.parent) + "/comm"), "kvarnel-watch\n");
    const std::map<int, std::string> watcher = OpenDescriptors(office.parent);
    for (const int standard : { 0, 1, 2 })
        EXPECT_EQ(watcher.at(standard), "/dev/null");
    for (const auto &[number, target] : watcher)
        EXPECT_NE(target, ours.string()) << "the watcher holds descriptor " << number << " of ours";
    // The kernel names the process sleep a moment before it closes the
    // shell's close-on-exec descriptors: what is inherited stays for good.
    const std::vector<int> standard { 0, 1, 2 };
    for (int wait = 0; wait < 1000 && Numbers(OpenDescriptors(process.pid())) != standard; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Numbers(OpenDescriptors(process.pid())), standard);
    EXPECT_NE(office.sid, ReadProcessStatus(::getpid()).sid) << "it is still on our terminal";
    EXPECT_FALSE(process.ended());

    process.terminate();
    const std::optional<int> status = awaitEnd(process);
    ASSERT_TRUE(status);
    EXPECT_EQ(DescribeWaitStatus(*status), "остановлен сигналом 15");
    EXPECT_TRUE(ZombieChildren().empty());
}

// The program ignores broken pipes for its own connection; the office it
// starts must not inherit that.
TEST_F(FakeOffice, StartsWithBrokenPipesAtTheirDefault)
{
    struct sigaction ignore { };
    struct sigaction previous { };
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const fs::path seen = folder / "ignored";
    OfficeProcess process(kWatcher, "kvarnel-fake",
        script("soffice",
            "cd \"${0%/*}\" && grep SigIgn /proc/$$/status > ignored.part; "
            "mv ignored.part ignored; exec sleep 30"),
        {}, { "PATH=/usr/bin:/bin" });
    ::sigaction(SIGPIPE, &previous, nullptr);
    for (int wait = 0; wait < 1000 && !fs::exists(seen); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(seen);
    std::string label;
    std::string mask;
    file >> label >> mask;
    ASSERT_EQ(label, "SigIgn:");
    EXPECT_EQ(std::stoull(mask, nullptr, 16) & (1ull << (SIGPIPE - 1)), 0u) << mask;
    process.terminate();
    awaitEnd(process);
}

TEST_F(FakeOffice, ConnectSaysWhyTheOfficeCouldNotBeReached)
{
    struct Case {
        std::string program;
        int seconds;
        std::string reason;
    } cases[] = {
        { script("exits", "exit 3"), 60, "exits) завершился с кодом 3 при запуске" },
        { script("killed", "kill -9 $$"), 60, "killed) остановлен сигналом 9 при запуске" },
        { script("silent", "exec sleep 30"), 1, "не принял соединение по каналу" },
        // Status 0: it handed over, or (LibreOffice's way) could not open its
        // display; no office answers, and the wait ends early.
        { script("handsover", "exit 0"), 600,
            "завершился с кодом 0 при запуске, и ни один офис не принял" },
        { (folder / "absent").string(), 60, "LibreOffice не найден: нет программы" },
    };
    for (const Case &c : cases) {
        StartOptions options;
        options.officeProgram = c.program;
        options.pipeName = "kvarnel-fake-" + std::to_string(::getpid());
        options.watcherProgram = kWatcher;
        options.handOverSeconds = 1; // nothing will accept
        options.connectSeconds = c.seconds;
        try {
            Connect(options);
            ADD_FAILURE() << c.program << " connected";
        } catch (const CannotStart &failure) {
            EXPECT_NE(std::string(failure.what()).find(c.reason), std::string::npos)
                << failure.what();
        }
    }
    // The silent one was asked to end at the deadline and is gone, reaped.
    for (int wait = 0; wait < 500 && !ZombieChildren().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ZombieChildren().empty());
}

} // namespace

namespace {

using Clock = std::chrono::steady_clock;

// Whether every one of `processes` is gone (reaped: /proc knows it no
// more), waiting up to `seconds`.
bool AllGoneWithin(const std::vector<pid_t> &processes, int seconds)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const bool gone = std::all_of(processes.begin(), processes.end(),
            [](pid_t process) { return ReadProcessStatus(process).state == '?'; });
        if (gone)
            return true;
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The process ids a fake office wrote to `file`, one a line, up to ten seconds.
std::vector<pid_t> PidsIn(const fs::path &file, std::size_t count)
{
    std::vector<pid_t> pids;
    for (int wait = 0; wait < 1000; ++wait) {
        pids.clear();
        std::ifstream in(file);
        pid_t pid = 0;
        while (in >> pid)
            pids.push_back(pid);
        if (pids.size() >= count)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pids;
}

class StubbornOffice : public FakeOffice {
protected:
    // An office that ignores SIGTERM, as do the two children it starts, and
    // never accepts; it writes its own and its children's ids to "pids".
    std::string stubborn()
    {
        return script("soffice",
            "trap '' TERM\n"
            "cd \"${0%/*}\"\n"
            "sleep 1000 & echo $! >> pids.part\n"
            "sleep 1000 & echo $! >> pids.part\n"
            "echo $$ >> pids.part; mv pids.part pids\n"
            "while :; do sleep 1; done");
    }

    // The office, its children and its watcher, once the office has said who they are.
    std::vector<pid_t> pressProcesses(const OfficeProcess &process)
    {
        std::vector<pid_t> processes = PidsIn(folder / "pids", 3);
        EXPECT_EQ(processes.size(), 3u);
        processes.push_back(ReadProcessStatus(process.pid()).parent);
        EXPECT_EQ(
            ReadProcFile("/proc/" + std::to_string(processes.back()) + "/comm"), "kvarnel-watch\n");
        return processes;
    }
};

// The program gone (here: the press's end of the watcher's socket closed,
// as its exit closes it) before the office accepted: the watcher ends the
// office's whole group, SIGTERM ignored or not, and itself.
TEST_F(StubbornOffice, NothingOfThePressIsLeftOnceTheProgramHasGone)
{
    std::vector<pid_t> processes;
    {
        OfficeProcess process(kWatcher, "kvarnel-fake", stubborn(), {}, { "PATH=/usr/bin:/bin" });
        processes = pressProcesses(process);
    }
    EXPECT_TRUE(AllGoneWithin(processes, 5)) << DescribeProcessesNaming(folder.string());
}

// The same when the press gives up at its deadline.
TEST_F(StubbornOffice, NothingOfThePressIsLeftOnceItsDeadlineHasPassed)
{
    StartOptions options;
    options.officeProgram = stubborn();
    options.pipeName = "kvarnel-fake-" + std::to_string(::getpid());
    options.watcherProgram = kWatcher;
    options.connectSeconds = 1;
    EXPECT_THROW(Connect(options), CannotStart);
    const std::vector<pid_t> office = PidsIn(folder / "pids", 3);
    ASSERT_EQ(office.size(), 3u);
    EXPECT_TRUE(AllGoneWithin(office, 5)) << DescribeProcessesNaming(folder.string());
}

// A watcher that never says a word, and an office that takes the
// connection and never answers on it: the start fails by its deadline,
// with its reason, and the office is ended.
TEST_F(FakeOffice, AStartThatNothingAnswersEndsByItsDeadline)
{
    const std::string silentWatcher = script("kvarnel-watch", "while :; do sleep 1; done");
    const fs::path listener = folder / "listen.py";
    std::ofstream(listener) << "import os, socket, sys\n"
                               "path = '/tmp/OSL_PIPE_%d_%s' % (os.getuid(), sys.argv[1])\n"
                               "server = socket.socket(socket.AF_UNIX)\n"
                               "server.bind(path)\n"
                               "server.listen(8)\n"
                               "taken = []\n"
                               "try:\n"
                               "    while True:\n"
                               "        taken.append(server.accept())\n"
                               "finally:\n"
                               "    os.unlink(path)\n";
    const std::string mute = script("soffice",
        "for a in \"$@\"; do case \"$a\" in --accept=pipe,name=*) p=${a#--accept=pipe,name=}; "
        "p=${p%%;*};; esac; done\n"
        "exec /usr/bin/python3 \"${0%/*}/listen.py\" \"$p\"");
    struct Case {
        std::string watcher;
        const char *reason;
    } cases[] = {
        { silentWatcher, "не сообщил о запуске офиса в срок" },
        { kWatcher, "не принял соединение по каналу" },
    };
    for (const Case &c : cases) {
        StartOptions options;
        options.officeProgram = mute;
        options.pipeName = "kvarnel-mute-" + std::to_string(::getpid());
        options.watcherProgram = c.watcher;
        options.connectSeconds = 2;
        const auto started = Clock::now();
        try {
            Connect(options);
            ADD_FAILURE() << c.reason << ": connected";
        } catch (const CannotStart &failure) {
            EXPECT_NE(std::string(failure.what()).find(c.reason), std::string::npos)
                << failure.what();
        }
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(30)) << c.reason;
        // The office that took the connection is ended with its group; the
        // silent watcher is a stand-in of the test's own.
        if (c.watcher == kWatcher)
            EXPECT_TRUE(NoProcessNamesWithin(folder.string(), 5000))
                << DescribeProcessesNaming(folder.string());
        KillProcessesNaming(folder.string());
    }
}

} // namespace

namespace {

// The press lock: one holder at a time, a wait that ends at its deadline,
// and no file but the user's own taken for it.
TEST(PressLock, IsHeldByOnePressAtATimeAndWaitsNoLongerThanItsDeadline)
{
    const std::string pipe = "kvarnel-lock-test-" + std::to_string(::getpid());
    const std::string path = PressLock::PathFor(pipe);
    {
        auto first = std::make_unique<PressLock>(pipe, Clock::now() + std::chrono::seconds(5));
        // flock() locks an open file, not a process: a second press here
        // stands for another program's.
        try {
            PressLock second(pipe, Clock::now() + std::chrono::milliseconds(300));
            ADD_FAILURE() << "two presses hold the lock";
        } catch (const std::runtime_error &failure) {
            EXPECT_NE(std::string(failure.what()).find("в срок"), std::string::npos)
                << failure.what();
        }
        first.reset();
        EXPECT_NO_THROW(PressLock(pipe, Clock::now() + std::chrono::milliseconds(300)));
    }
    ::unlink(path.c_str());

    // A link put in its place is not followed.
    ASSERT_EQ(::symlink("/nonexistent/elsewhere", path.c_str()), 0);
    EXPECT_THROW(PressLock(pipe, Clock::now() + std::chrono::seconds(1)), std::runtime_error);
    ::unlink(path.c_str());
}

} // namespace
