#pragma once
// The console report of every benchmark program, with costs as shares of the 16.7 ms frame
// budget (`budget_share_%`).
//
// A benchmark that times its iterations one by one (IterationTimes) is reported in three
// rows: its mean (Google Benchmark's own timing), its median and its 99th percentile, each
// with its budget share. Aggregates of --benchmark_repetitions carry the share on the mean
// and median rows only: a share of a spread (stddev) or of a ratio (cv) means nothing.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

inline constexpr double kFrameBudgetSeconds = 0.0167;

// Per-iteration times of one benchmark run; published as counters the reporter turns into
// the median and p99 rows.
class IterationTimes {
public:
    explicit IterationTimes(benchmark::State& benchmarkState) : state(benchmarkState) {}
    ~IterationTimes() { Publish(); }
    IterationTimes(const IterationTimes&) = delete;
    IterationTimes& operator=(const IterationTimes&) = delete;

    void Start() {
        realStart = std::chrono::steady_clock::now();
        cpuStart = ThreadCpuSeconds();
    }
    void Stop() {
        Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count(),
            ThreadCpuSeconds() - cpuStart);
    }
    template <class Work>
    void Time(Work&& work) {
        Start();
        work();
        Stop();
    }
    // A time measured elsewhere (another process, for example).
    void Add(double realSeconds, double cpuSeconds) {
        real.push_back(realSeconds);
        cpu.push_back(cpuSeconds);
    }

    static constexpr const char* kMedianReal = "median_real_s";
    static constexpr const char* kMedianCpu = "median_cpu_s";
    static constexpr const char* kP99Real = "p99_real_s";
    static constexpr const char* kP99Cpu = "p99_cpu_s";

    // The nearest-rank percentile (0..100) of the samples.
    static double Percentile(std::vector<double> samples, double percent) {
        if (samples.empty()) return 0.0;
        std::sort(samples.begin(), samples.end());
        double rank = std::ceil(percent / 100.0 * static_cast<double>(samples.size()));
        size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
        return samples[index];
    }

private:
    static double ThreadCpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
    }
    void Publish() {
        if (real.empty()) return;
        state.counters[kMedianReal] = Percentile(real, 50.0);
        state.counters[kMedianCpu] = Percentile(cpu, 50.0);
        state.counters[kP99Real] = Percentile(real, 99.0);
        state.counters[kP99Cpu] = Percentile(cpu, 99.0);
    }

    benchmark::State& state;
    std::vector<double> real, cpu;
    std::chrono::steady_clock::time_point realStart;
    double cpuStart = 0.0;
};

class BudgetShareReporter : public benchmark::ConsoleReporter {
public:
    BudgetShareReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> rows;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                rows.push_back(run);
                if (run.aggregate_name == "mean" || run.aggregate_name == "median") AddShare(rows.back());
                continue;
            }
            if (!run.counters.count(IterationTimes::kMedianReal)) {
                rows.push_back(run);
                AddShare(rows.back());
                continue;
            }
            Run mean = run;
            for (const char* name : {IterationTimes::kMedianReal, IterationTimes::kMedianCpu,
                                     IterationTimes::kP99Real, IterationTimes::kP99Cpu})
                mean.counters.erase(name);
            rows.push_back(mean);
            AddShare(rows.back());
            rows.push_back(Statistic(mean, "median", run.counters.at(IterationTimes::kMedianReal),
                                     run.counters.at(IterationTimes::kMedianCpu)));
            rows.push_back(Statistic(mean, "p99", run.counters.at(IterationTimes::kP99Real),
                                     run.counters.at(IterationTimes::kP99Cpu)));
        }
        ConsoleReporter::ReportRuns(rows);
    }

private:
    static void AddShare(Run& run) {
        double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        run.counters["budget_share_%"] = benchmark::Counter(100.0 * seconds / kFrameBudgetSeconds);
    }
    // A row of one statistic of the iterations: the adjusted time of `iterations` at that cost.
    static Run Statistic(const Run& mean, const std::string& name, double realSeconds, double cpuSeconds) {
        Run row = mean;
        row.run_type = Run::RT_Aggregate;
        row.aggregate_name = name;
        row.aggregate_unit = benchmark::kTime;
        double iterations = static_cast<double>(std::max<benchmark::IterationCount>(1, row.iterations));
        row.real_accumulated_time = realSeconds * iterations;
        row.cpu_accumulated_time = cpuSeconds * iterations;
        AddShare(row);
        return row;
    }
};
