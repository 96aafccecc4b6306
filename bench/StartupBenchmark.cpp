// Time from process start to the end of the first paint, and peak memory up
// to then, of the real window beside its anchor, a bare Qt window of the
// same size that paints text in the same fonts: one run spawns the two in
// turn, the order swapped each round, and reports the medians and their
// ratios. Then the CPU that the real window uses while idle.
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
    double milliseconds = 0;
    double peakMebibytes = 0;
};

Run Spawn(const char *mode)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char *argv[] = { const_cast<char *>(KVARNEL_STARTUP_PROBE), const_cast<char *>(mode), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, KVARNEL_STARTUP_PROBE, nullptr, nullptr, argv, environ) != 0)
        return {};
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return { std::chrono::duration<double, std::milli>(end - start).count(),
        static_cast<double>(usage.ru_maxrss) / 1024.0 };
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
    std::vector<double> kvarnelTimes, anchorTimes, kvarnelPeaks, anchorPeaks;
    bool kvarnelFirst = true;
    for (auto _ : state) {
        Run kvarnel, anchor;
        if (kvarnelFirst) {
            kvarnel = Spawn("kvarnel");
            anchor = Spawn("anchor");
        } else {
            anchor = Spawn("anchor");
            kvarnel = Spawn("kvarnel");
        }
        kvarnelFirst = !kvarnelFirst;
        state.SetIterationTime(kvarnel.milliseconds / 1e3);
        kvarnelTimes.push_back(kvarnel.milliseconds);
        anchorTimes.push_back(anchor.milliseconds);
        kvarnelPeaks.push_back(kvarnel.peakMebibytes);
        anchorPeaks.push_back(anchor.peakMebibytes);
    }
    const double kvarnelTime = Median(kvarnelTimes);
    const double anchorTime = Median(anchorTimes);
    const double kvarnelPeak = Median(kvarnelPeaks);
    const double anchorPeak = Median(anchorPeaks);
    state.counters["kvarnel_ms"] = kvarnelTime;
    state.counters["anchor_ms"] = anchorTime;
    state.counters["time_ratio"] = anchorTime > 0 ? kvarnelTime / anchorTime : 0;
    state.counters["kvarnel_peak_MiB"] = kvarnelPeak;
    state.counters["anchor_peak_MiB"] = anchorPeak;
    state.counters["peak_ratio"] = anchorPeak > 0 ? kvarnelPeak / anchorPeak : 0;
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
        double used = 0;
        if (std::fscanf(probe, "%lf", &used) == 1)
            cpu += used;
        pclose(probe);
    }
    state.counters["idle_cpu_ms_per_2s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleCpu_Kvarnel)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
