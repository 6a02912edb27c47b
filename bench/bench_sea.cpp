// Costs of the sea as shares of the 16.7 ms frame budget:
//   SeaFixedStep          one frame with one fixed step of a full stage (400 fish wandering,
//                         a boat of 8 rods all catching, 60 fish in its radar), headless
//   SeaFrameRendered      the same frame rendered off-screen (fish, boat, lines, HUD), 150
//                         frames, with the instanced mesh calls, the renderers in them and
//                         their vertices and triangles, per frame
// Each reports its mean, median and p99 with `budget_share_%` = 100 * seconds / 0.0167.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/sea/StageTemplates.h"

#include "bench/BudgetShareReporter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRods = 8;

// A started game on a 400-fish stage with the eight-rod boat parked in a crowded zone.
class FullStage {
public:
    explicit FullStage(bool render) {
        dir = fs::temp_directory_path() / ("reel_bench_sea_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::SetEchoToStderr(false);
        ServiceSingletonRegistry::ResetAll();
        engine::EngineOptions options;
        options.virtualFrameSeconds = 0.02f;  // one fixed step a frame
        options.targetFrameRate = 0;
        options.display.mode = render ? engine::DisplayMode::Offscreen : engine::DisplayMode::None;
        game = std::make_unique<engine::Engine>(options);
        std::string error;
        if (!game->Init(&error)) {
            failed = "display: " + error;
            return;
        }
        engine::Assets::SetRoot(engine::Assets::FindDefaultRoot());
        engine::Prefs::Open(dir / "prefs.sqlite3");
        GameScene::Build(GameScene::Settings{dir.string(), true});
        GameManager::OnGameStart();
        for (int i = 0; i < 2000 && GameManager::instance()->CurrentGameStep() != GameStep::InGame; ++i)
            game->RunFrame();
        GameManager* manager = GameManager::instance();
        if (manager->CurrentGameStep() != GameStep::InGame) {
            failed = "the game did not start";
            return;
        }
        std::string zones = R"({"fishType":"Fish_30","count":64,"x":0,"z":1,"range":3})";
        const float xs[6] = {-30, -15, 15, 30, -20, 20}, zs[6] = {20, 40, 40, 20, 70, 70};
        for (int i = 0; i < 6; ++i)
            zones += R"(,{"fishType":"Fish_)" + std::to_string(10 + i) + R"(","count":56,"x":)" +
                     std::to_string(xs[i]) + R"(,"z":)" + std::to_string(zs[i]) + R"(,"range":9})";
        const std::string json =
            R"({"rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":[)" +
            zones + "]}";
        if (!StageTemplates::Register("Stages/Bench400", json, error)) {
            failed = error;
            return;
        }
        manager->stageList = {"Stages/Bench400"};
        // Eight rods (the level whose ability is 8, however long the table grows) and the
        // largest hold.
        DataManager* data = DataManager::instance();
        for (int lv = 0; lv <= data->GetUpgradeDataMaxLv(UpgradeType::RodCount); ++lv)
            if (const UpgradeData* rods = data->GetUpgradeData(UpgradeType::RodCount, lv);
                rods && rods->Ability == static_cast<float>(kRods))
                UserDataManager::instance()->SetUpgradeLv(UpgradeType::RodCount, lv);
        UserDataManager::instance()->SetUpgradeLv(UpgradeType::BoatCapacity,
                                                  data->GetUpgradeDataMaxLv(UpgradeType::BoatCapacity));
        manager->LoadStage(std::nullopt);
        manager->GameStart();
        PlayerController* player = PlayerController::instance();
        player->RefreshBoat(7);
        player->Teleport(0.0f, 1.0f);
        game->RunFrames(10);
        Boat* boat = player->CurBoat();
        if (!boat || boat->RodCount() != kRods || boat->FishingCount() != kRods)
            failed = "the boat is not catching with 8 rods: " + std::to_string(boat ? boat->RodCount() : -1) +
                     " rods, " + std::to_string(boat ? boat->FishingCount() : -1) + " catching, " +
                     std::to_string(boat ? boat->Radar()->OnRadarCount() : -1) + " in range";
    }
    ~FullStage() {
        game->scene().ApplicationQuit();
        game->scene().Clear();
        game.reset();
        engine::sdk::Sdk::Shutdown();
        engine::Prefs::Close();
        ServiceSingletonRegistry::ResetAll();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<engine::Engine> game;
    std::string failed;
};

void Run(benchmark::State& state, bool render) {
    FullStage stage(render);
    if (!stage.failed.empty()) {
        state.SkipWithError(stage.failed.c_str());
        return;
    }
    auto* gl = dynamic_cast<engine::GlRenderer*>(&stage.game->renderer());
    IterationTimes times(state);
    double calls = 0, drawn = 0, vertices = 0, triangles = 0;
    // CPU time of every thread, the rasteriser's too: the cost of a frame whatever the load.
    timespec processStart{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processStart);
    for (auto _ : state) {
        times.Time([&] { stage.game->RunFrame(); });
        if (gl) {
            const auto& draws = gl->LastFrameMeshDraws();
            calls += static_cast<double>(draws.calls), drawn += static_cast<double>(draws.instances);
            vertices += static_cast<double>(draws.vertices),
                triangles += static_cast<double>(draws.triangles);
        }
    }
    Stage* current = GameManager::instance()->CurrentStage();
    BoatRadar* radar = PlayerController::instance()->CurBoat()->Radar();
    state.counters["fish"] = current->AllFishCount();
    state.counters["in_radar"] = radar->OnRadarCount();
    state.counters["catching"] = PlayerController::instance()->CurBoat()->FishingCount();
    timespec processEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processEnd);
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["all_threads_ms"] = ((processEnd.tv_sec - processStart.tv_sec) * 1e3 +
                                        (processEnd.tv_nsec - processStart.tv_nsec) * 1e-6) /
                                       frames;
    if (gl) {  // per frame, averaged over the run
        state.counters["mesh_calls"] = calls / frames;
        state.counters["meshes_drawn"] = drawn / frames;
        state.counters["vertices"] = vertices / frames;
        state.counters["triangles"] = triangles / frames;
    }
}

void SeaFixedStep(benchmark::State& state) {
    Run(state, false);
}
void SeaFrameRendered(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(SeaFixedStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed number of frames, so every run draws the same stretch of the game (the fish in
// view, and with them the cost, change as they swim and are caught).
BENCHMARK(SeaFrameRendered)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BudgetShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
