// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/connection/OfficeProcess.h"
#include "support/ChildProcesses.h"
#include "support/ProcFiles.h"
#include "support/TemporaryFolder.h"
#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeEnvironment.h"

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
        EnvironmentCase {
            "no locale at all is the C locale, which always works", { "HOME=/h" }, { "HOME=/h" } },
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
