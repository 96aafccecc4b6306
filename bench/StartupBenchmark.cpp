// Time from process start to the first painted frame and peak memory of the
// real window against a bare Qt window of the same size, and the CPU that
// the real window uses while idle.
//   build/bench/startup_benchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Run {
    double seconds = 0;
    long peakKilobytes = 0;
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
    return { std::chrono::duration<double>(end - start).count(), usage.ru_maxrss };
}

void StartToFirstFrame(benchmark::State &state, const char *mode)
{
    long peak = 0;
    for (auto _ : state) {
        const Run run = Spawn(mode);
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peak);
}

void BM_StartToFirstFrame_Kvarnel(benchmark::State &state)
{
    StartToFirstFrame(state, "kvarnel");
}
BENCHMARK(BM_StartToFirstFrame_Kvarnel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_StartToFirstFrame_BareWindow(benchmark::State &state)
{
    StartToFirstFrame(state, "bare");
}
BENCHMARK(BM_StartToFirstFrame_BareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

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
