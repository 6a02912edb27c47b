// Reading a test script, by its length, as shares of the 16.7 ms frame budget:
//   ScriptParse/N          N touch lines, all at one time stamp (the worst case for a reader
//                          that looks back over the lines of a time)
//   ScriptParseSpread/N    N lines of the documented commands, a hundredth of a second apart
// A read's time should grow with N and no faster; each reports its mean, median and p99
// with `budget_share_%` = 100 * seconds / 0.0167 (BudgetShareReporter).

#include <benchmark/benchmark.h>

#include <string>

#include "app/Script.h"

#include "bench/BudgetShareReporter.h"

namespace {

std::string SameTimeTouches(int lines) {
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 24);
    for (int i = 0; i < lines; ++i) text += "1.0 touch 360 640 0.2\n";
    return text;
}

std::string SpreadCommands(int lines) {
    const char* commands[] = {
        "stick 0 1 0.5",          "key W 0.2",       "tap MissionButton", "touch 100 200 0.1",
        "drag 10 10 300 300 0.5", "teleport 10 -25", "popup Mission"};
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 32);
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i / 100) + (i % 100 < 10 ? ".0" : ".") + std::to_string(i % 100) + " " +
                commands[i % 7] + "  # line\n";
    return text;
}

void ParseScript(benchmark::State& state, const std::string& text) {
    bool parsed = true;
    {
        IterationTimes times(state);
        for (auto _ : state) {
            Script script;
            script.SetScreenSize(720, 1280);
            std::string error;
            times.Time([&] { parsed = script.Parse(text, "bench.txt", error) && parsed; });
            benchmark::DoNotOptimize(script.Commands().size());
        }
    }
    if (!parsed) state.SkipWithError("the script was refused");
    state.counters["lines"] = static_cast<double>(state.range(0));
}

void ScriptParse(benchmark::State& state) {
    ParseScript(state, SameTimeTouches(static_cast<int>(state.range(0))));
}
void ScriptParseSpread(benchmark::State& state) {
    ParseScript(state, SpreadCommands(static_cast<int>(state.range(0))));
}
BENCHMARK(ScriptParse)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptParseSpread)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BudgetShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
