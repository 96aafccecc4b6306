// SPDX-License-Identifier: GPL-3.0-or-later
// A cold press's start of the office: office::Connect, which starts the
// office through its watcher and connects once the watcher says that the
// office accepts, against the office's own start-up, the same office
// started directly with the same arguments and environment and tried every
// quarter of a millisecond until it accepts, in alternating rounds. The
// difference is what the press adds to the office's start; the watcher's
// own start and one connection, measured apart, are what it is made of.
//   build/bench/office_start_benchmark

#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeEnvironment.h"
#include "table/libreoffice/connection/OfficeProcess.h"

#include <benchmark/benchmark.h>

#include <com/sun/star/frame/Desktop.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;
using namespace kvarnel::office;

namespace {

const char kOffice[] = KVARNEL_OFFICE;

// One profile for every run, made by a first start that is not timed, so
// that each timed start is the warm start of a user's office.
struct Profile {
    Profile()
    {
        char pattern[] = "/tmp/kvarnel-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        url = "file://" + (folder / "profile").string();
    }
    ~Profile() { fs::remove_all(folder); }
    fs::path folder;
    std::string url;
};

Profile &TheProfile()
{
    static Profile profile;
    return profile;
}

std::vector<std::string> Arguments(const std::string &pipe)
{
    return { "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck", "--headless",
        "--accept=pipe,name=" + pipe + ";urp;", "-env:UserInstallation=" + TheProfile().url };
}

// Ends the office behind `connection` and waits until its pipe is free.
void End(std::unique_ptr<Connection> connection, const std::string &pipe)
{
    try {
        css::frame::Desktop::create(connection->context())->terminate();
    } catch (...) {
    }
    connection.reset();
    while (TryConnect(pipe))
        ::usleep(10000);
}

std::string Pipe()
{
    return "kvarnel-bench-" + std::to_string(::getpid());
}

// How a press starts the office, headless, on the benchmark's profile.
StartOptions PressOptions()
{
    StartOptions options;
    options.officeProgram = kOffice;
    options.profileUrl = TheProfile().url;
    options.pipeName = Pipe();
    options.watcherProgram = KVARNEL_WATCHER;
    options.headless = true;
    options.connectSeconds = 120;
    return options;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A press's start: through the watcher, connected once it says that the
// office accepts.
double StartThroughTheWatcher()
{
    const std::string pipe = Pipe();
    const StartOptions options = PressOptions();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Connection> connection = Connect(options);
    const double seconds = Seconds(start);
    End(std::move(connection), pipe);
    return seconds;
}

// The office's own start: spawned directly and tried until it accepts.
// Negative when the office could not be started.
double OfficeOwnStart()
{
    const std::string pipe = Pipe();
    std::vector<std::string> arguments = Arguments(pipe);
    std::vector<char *> argv { const_cast<char *>(kOffice) };
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The environment a press gives the office.
    std::vector<std::string> environment = OfficeEnvironment(ProcessEnvironment());
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // In a group of its own, so that an office that hangs on its way out
    // can be ended whole.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    pid_t office = 0;
    const int spawned
        = ::posix_spawn(&office, kOffice, nullptr, &attributes, argv.data(), envp.data());
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return -1;
    std::unique_ptr<Connection> connection;
    // Tried again a quarter of a millisecond after each refusal: trying
    // without any pause takes a core from the starting office.
    while (!(connection = TryConnect(pipe)))
        ::usleep(250);
    const double seconds = Seconds(start);
    End(std::move(connection), pipe);
    // An office told to end this early now and then stays; ten seconds on
    // it is killed, so that the next round can start.
    int status = 0;
    for (int tenths = 0; tenths < 100 && ::waitpid(office, &status, WNOHANG) == 0; ++tenths)
        ::usleep(100000);
    if (::waitpid(office, &status, WNOHANG) == 0) {
        ::kill(-office, SIGKILL);
        ::waitpid(office, &status, 0);
    }
    return seconds;
}

// What the watcher's path is made of beside the office's start: the
// watcher's own start up to its first instruction (spawned without
// arguments it ends at once), and one more connection to an office that
// accepts (the watcher connects first, then the press).
double WatcherOwnStart()
{
    char *argv[] = { const_cast<char *>(KVARNEL_WATCHER), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t watcher = 0;
    if (::posix_spawn(&watcher, KVARNEL_WATCHER, nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(watcher, &status, 0);
    return Seconds(start);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The two starts in alternating rounds, the order swapped each round, so
// that both meet the same load of a shared machine; the press's cost is the
// median of each round's difference, beside the medians of each start.
void BM_PressBesideOfficeOwnStart(benchmark::State &state)
{
    std::vector<double> press, own, added;
    bool pressFirst = true;
    for (auto _ : state) {
        double pressSeconds = 0;
        double ownSeconds = 0;
        if (pressFirst) {
            pressSeconds = StartThroughTheWatcher();
            ownSeconds = OfficeOwnStart();
        } else {
            ownSeconds = OfficeOwnStart();
            pressSeconds = StartThroughTheWatcher();
        }
        pressFirst = !pressFirst;
        if (ownSeconds < 0) {
            state.SkipWithError("the office could not be started");
            return;
        }
        press.push_back(pressSeconds * 1e3);
        own.push_back(ownSeconds * 1e3);
        added.push_back(press.back() - own.back());
    }
    state.counters["press_ms"] = Median(press);
    state.counters["office_own_ms"] = Median(own);
    state.counters["added_ms"] = Median(added);
    state.counters["added_min_ms"] = *std::min_element(added.begin(), added.end());
    state.counters["added_max_ms"] = *std::max_element(added.begin(), added.end());
}

void BM_WatcherOwnStart(benchmark::State &state)
{
    std::vector<double> starts;
    for (auto _ : state) {
        const double seconds = WatcherOwnStart();
        if (seconds < 0) {
            state.SkipWithError("the watcher could not be started");
            return;
        }
        starts.push_back(seconds * 1e3);
        state.SetIterationTime(seconds);
    }
    state.counters["median_ms"] = Median(starts);
}

void BM_ConnectToAnOfficeThatAccepts(benchmark::State &state)
{
    const std::string pipe = Pipe();
    std::unique_ptr<Connection> office = Connect(PressOptions());
    std::vector<double> connects;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Connection> connection = TryConnect(pipe);
        const double seconds = Seconds(start);
        if (!connection) {
            state.SkipWithError("the office does not accept");
            break;
        }
        connection.reset();
        connects.push_back(seconds * 1e3);
        state.SetIterationTime(seconds);
    }
    if (!connects.empty())
        state.counters["median_ms"] = Median(connects);
    End(std::move(office), pipe);
}

// The first start makes the profile.
void MakeTheProfile(const benchmark::State &)
{
    static bool made = false;
    if (made)
        return;
    made = true;
    End(Connect(PressOptions()), Pipe());
}

} // namespace

BENCHMARK(BM_PressBesideOfficeOwnStart)
    ->Setup(MakeTheProfile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);
BENCHMARK(BM_WatcherOwnStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(51);
BENCHMARK(BM_ConnectToAnOfficeThatAccepts)
    ->Setup(MakeTheProfile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(51);
