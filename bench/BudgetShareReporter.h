#pragma once
// Adds `budget_share_%` to every run from Google Benchmark's own timing: the adjusted
// real time per iteration as a share of the 16.7 ms frame budget.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

inline constexpr double kFrameBudgetSeconds = 0.0167;

class BudgetShareReporter : public benchmark::ConsoleReporter {
public:
    BudgetShareReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> withShare = runs;
        for (Run& run : withShare) {
            double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            run.counters["budget_share_%"] = benchmark::Counter(100.0 * seconds / kFrameBudgetSeconds);
        }
        ConsoleReporter::ReportRuns(withShare);
    }
};
