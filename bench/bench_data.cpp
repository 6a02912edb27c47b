// Loading the game's data, by its size, as shares of the 16.7 ms frame budget:
//   TableRows/N          every shipped table, the day calendar with N rows, through the data
//                        service's whole load (read, split, convert, typed records); N up to
//                        the most rows a table may hold
//   TableRowsRefused/N   the same with the last of the N rows broken, or more rows than a
//                        table may hold: the load is refused with an error naming the row
//   StageList/N          a stage list of N entries, each its own template file (a copy of the
//                        first stage), read, checked and registered
//   StageListRefused/N   the same with the last entry not a plain file name: refused
// A load's time should grow with N and no faster; each reports its mean, median and p99
// with `budget_share_%` = 100 * seconds / 0.0167 (BudgetShareReporter).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/sea/StageTemplates.h"

#include "bench/BudgetShareReporter.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceAssets() {
    return fs::path(REEL_SOURCE_DIR) / "assets";
}

// A private copy of the shipped assets to write the large files into.
class AssetsCopy {
public:
    explicit AssetsCopy(const std::string& name) : root(fs::temp_directory_path() / ("reel_bench_" + name)) {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(SourceAssets(), root, fs::copy_options::recursive);
    }
    ~AssetsCopy() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    AssetsCopy(const AssetsCopy&) = delete;
    AssetsCopy& operator=(const AssetsCopy&) = delete;
    void Write(const fs::path& relative, const std::string& text) const {
        std::ofstream out(root / relative, std::ios::binary);
        out << text;
    }
    fs::path root;
};

// The services a load needs, fresh for every iteration; the log is kept quiet.
class FreshGame {
public:
    explicit FreshGame(const fs::path& assets) {
        ServiceSingletonRegistry::ResetAll();
        engine = std::make_unique<engine::Engine>();
        engine::Assets::SetRoot(assets);
        engine::Log::ClearLines();
    }
    ~FreshGame() { engine.reset(); }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;
    std::unique_ptr<engine::Engine> engine;
};

std::string DayTable(int rows, bool brokenLastRow) {
    std::string text = "\xEF\xBB\xBFTitle,RewardType,Reward,RewardType2,Reward2\n";
    text.reserve(static_cast<size_t>(rows) * 32);
    for (int i = 1; i <= rows; ++i) {
        bool broken = brokenLastRow && i == rows;
        text += "Day " + std::to_string(i) + ",Money," +
                (broken ? std::string("lots") : std::to_string(300 + i)) + ",Money,0\n";
    }
    return text;
}

void LoadTables(benchmark::State& state, bool refused) {
    int rows = static_cast<int>(state.range(0));
    AssetsCopy assets(refused ? "tables_refused" : "tables");
    assets.Write("Table/Table_Day.csv", DayTable(rows, refused));
    bool asExpected = true;
    {
        IterationTimes times(state);
        for (auto _ : state) {
            state.PauseTiming();
            auto game = std::make_unique<FreshGame>(assets.root);
            state.ResumeTiming();
            int completions = 0;
            times.Time([&] { DataManager::instance()->Load([&completions] { ++completions; }); });
            bool failed = DataManager::instance()->HasLoadError();
            if (failed != refused || completions != (refused ? 0 : 1)) asExpected = false;
            state.PauseTiming();
            game.reset();
            state.ResumeTiming();
        }
    }
    if (!asExpected)
        state.SkipWithError(refused ? "the broken table was not refused" : "the tables did not load");
    state.counters["rows"] = static_cast<double>(rows);
}

void TableRows(benchmark::State& state) {
    LoadTables(state, false);
}
void TableRowsRefused(benchmark::State& state) {
    LoadTables(state, true);
}
BENCHMARK(TableRows)->Arg(2000)->Arg(20000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(TableRowsRefused)->Arg(10000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

void LoadStageList(benchmark::State& state, bool refused) {
    int entries = static_cast<int>(state.range(0));
    AssetsCopy assets(refused ? "stages_refused" : "stages");
    std::ifstream first(SourceAssets() / "Stages" / "Stage_01.json", std::ios::binary);
    std::string stageText((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    std::string list = "{\"stages\": [";
    for (int i = 0; i < entries; ++i) {
        std::string name = "Many_" + std::to_string(i);
        if (refused && i == entries - 1) name = "../" + name;
        assets.Write(fs::path("Stages") / (name + ".json"), stageText);
        list += (i ? ",\"" : "\"") + name + "\"";
    }
    list += "]}";
    assets.Write("Stages/StageList.json", list);
    bool asExpected = true;
    {
        IterationTimes times(state);
        for (auto _ : state) {
            state.PauseTiming();
            auto game = std::make_unique<FreshGame>(assets.root);
            state.ResumeTiming();
            StageTemplates::StageList loaded;
            std::string error;
            bool ok = false;
            times.Time([&] { ok = StageTemplates::LoadAll(loaded, error); });
            if (ok == refused || (!refused && static_cast<int>(loaded.stages.size()) != entries))
                asExpected = false;
            state.PauseTiming();
            game.reset();
            state.ResumeTiming();
        }
    }
    if (!asExpected)
        state.SkipWithError(refused ? "the broken list was not refused" : "the stage list did not load");
    state.counters["entries"] = static_cast<double>(entries);
}

void StageList(benchmark::State& state) {
    LoadStageList(state, false);
}
void StageListRefused(benchmark::State& state) {
    LoadStageList(state, true);
}
BENCHMARK(StageList)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StageListRefused)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BudgetShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
