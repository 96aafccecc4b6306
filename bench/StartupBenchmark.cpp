// SPDX-License-Identifier: GPL-3.0-or-later
// Time from process start to the end of the first paint, and peak memory up
// to then, of the real window beside its anchor, a bare Qt window of the
// same size that paints text in the same fonts: one run spawns the two in
// turn, the order swapped each round, and reports the medians and their
// ratios (and, for what it is worth, the time to the process's end, which
// adds taking the window down). Then the CPU that the real window uses
// while idle.
//   taskset -c 3,4,5 build/bench/startup_benchmark

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Run {
    double toFrameMilliseconds = 0; // spawn to the end of the first paint
    double toExitMilliseconds = 0; // spawn to the end of the process
    double peakMebibytes = 0; // up to the first frame
};

Run Spawn(const char *mode)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *argv[] = { const_cast<char *>(KVARNEL_STARTUP_PROBE), const_cast<char *>(mode), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned
        = posix_spawn(&child, KVARNEL_STARTUP_PROBE, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {};
    }
    // The probe's line: the steady clock at the end of its first paint, and
    // its peak memory then.
    long long frameNanoseconds = 0;
    long peakKilobytes = 0;
    FILE *probe = fdopen(out[0], "r");
    const bool read
        = probe && std::fscanf(probe, "%lld %ld", &frameNanoseconds, &peakKilobytes) == 2;
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (probe)
        std::fclose(probe);
    if (!read)
        return {};
    const auto frame
        = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(frameNanoseconds));
    return { std::chrono::duration<double, std::milli>(frame - start).count(),
        std::chrono::duration<double, std::milli>(end - start).count(),
        static_cast<double>(peakKilobytes) / 1024.0 };
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_FirstFrame_KvarnelBesideAnchor(benchmark::State &state)
{
    std::vector<Run> kvarnel, anchor;
    bool kvarnelFirst = true;
    for (auto _ : state) {
        if (kvarnelFirst) {
            kvarnel.push_back(Spawn("kvarnel"));
            anchor.push_back(Spawn("anchor"));
        } else {
            anchor.push_back(Spawn("anchor"));
            kvarnel.push_back(Spawn("kvarnel"));
        }
        kvarnelFirst = !kvarnelFirst;
        state.SetIterationTime(kvarnel.back().toFrameMilliseconds / 1e3);
    }
    const auto median = [](const std::vector<Run> &runs, double Run::*measure) {
        std::vector<double> values;
        for (const Run &run : runs)
            values.push_back(run.*measure);
        return Median(values);
    };
    const auto report = [&](const char *name, double Run::*measure) {
        const double ours = median(kvarnel, measure);
        const double theirs = median(anchor, measure);
        state.counters[std::string("kvarnel_") + name] = ours;
        state.counters[std::string("anchor_") + name] = theirs;
        state.counters[std::string("ratio_") + name] = theirs > 0 ? ours / theirs : 0;
    };
    report("frame_ms", &Run::toFrameMilliseconds);
    report("peak_MiB", &Run::peakMebibytes);
    report("exit_ms", &Run::toExitMilliseconds);
}
BENCHMARK(BM_FirstFrame_KvarnelBesideAnchor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(41);

void BM_IdleCpu_Kvarnel(benchmark::State &state)
{
    double cpu = 0;
    for (auto _ : state) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const std::string command = std::string(KVARNEL_STARTUP_PROBE) + " kvarnel idle";
        FILE *probe = popen(command.c_str(), "r");
        if (!probe)
            continue;
        long long frame = 0;
        long peak = 0;
        double used = 0;
        if (std::fscanf(probe, "%lld %ld %lf", &frame, &peak, &used) == 3)
            cpu += used;
        pclose(probe);
    }
    state.counters["idle_cpu_ms_per_2s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleCpu_Kvarnel)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
