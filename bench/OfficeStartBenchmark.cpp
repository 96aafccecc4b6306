// A cold press's start of the office: office::Connect, which starts the
// office through its watcher and connects once the watcher says that the
// office accepts, against the office's own start-up, the same office
// started directly and tried without pause until it accepts. The
// difference is what the press adds to the office's start.
//   build/bench/office_start_benchmark --benchmark_repetitions=5

#include "table/libreoffice/OfficeConnection.h"
#include "table/libreoffice/OfficeProcess.h"

#include <benchmark/benchmark.h>

#include <com/sun/star/frame/Desktop.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

void BM_OfficeStartThroughTheWatcher(benchmark::State &state)
{
    for (auto _ : state) {
        const std::string pipe = Pipe();
        const StartOptions options = PressOptions();
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Connection> connection = Connect(options);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        End(std::move(connection), pipe);
    }
}

void BM_OfficeOwnStartTriedWithoutPause(benchmark::State &state)
{
    for (auto _ : state) {
        const std::string pipe = Pipe();
        std::vector<std::string> arguments = Arguments(pipe);
        std::vector<char *> argv { const_cast<char *>(kOffice) };
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t office = 0;
        if (::posix_spawn(&office, kOffice, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the office could not be started");
            return;
        }
        std::unique_ptr<Connection> connection;
        while (!(connection = TryConnect(pipe))) { }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        End(std::move(connection), pipe);
        int status = 0;
        ::waitpid(office, &status, 0);
    }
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

BENCHMARK(BM_OfficeOwnStartTriedWithoutPause)
    ->Setup(MakeTheProfile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_OfficeStartThroughTheWatcher)
    ->Setup(MakeTheProfile)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
