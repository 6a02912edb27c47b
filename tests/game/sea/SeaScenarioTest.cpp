// Whole runs: a fresh first stage fished until the load is full, the saved stage and
// pose restored at the next start, the periodic saves, the water colours, and the game
// binary run headless with a parked boat.

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "SeaFixture.h"
#include "engine/render/Material.h"

namespace {
// Plays the real game and checks that numbers kept in separate places agree: the zones' remaining
// fish, the stage's catch count, the fish in the load and the saved record. The tests step frames,
// save, restart on the same folder or change the stage, then compare. This helper works out the
// catch from the zones alone, so it can be held against the stage's own counter: a zone made with
// 6 fish and 4 left adds 2. One test runs the built program as a separate process and reads its
// state dump.
int Caught(Stage* stage) {
    int caught = 0;
    for (auto& zone : stage->fishZones) caught += zone->generateCount - zone->RemainFishCount();
    return caught;
}
}  // namespace

TEST_F(SeaTest, OnAFreshFirstStageTheBoatCatchesUntilFullAndEveryCountAgrees) {
    ASSERT_TRUE(Start());
    Stage* stage = CurStage();
    // The ratio below is worked out with this same 36.
    ASSERT_EQ(stage->AllFishCount(), 36);
    const float startRatio = stage->FishingRatio();
    // The limit of 3000 steps is 60 seconds of game time, so a boat that stops catching fails the
    // test instead of hanging it.
    for (int i = 0; i < 3000 && Load()->EnableSave(); ++i) Steps(1);
    // The loop also ends at its step limit, so this tells a full load from a timeout.
    ASSERT_FALSE(Load()->EnableSave());
    Seconds(1.0f);  // the last fish lands, nothing more is caught
    EXPECT_EQ(Load()->FishCount(), Load()->Capacity());
    EXPECT_EQ(stage->FishingCount(), Load()->FishCount());
    EXPECT_EQ(Caught(stage), stage->FishingCount());
    EXPECT_GT(stage->FishingRatio(), startRatio);
    EXPECT_FLOAT_EQ(stage->FishingRatio(), static_cast<float>(stage->FishingCount()) / 36.0f);
    for (Fish* fish : Load()->LoadFishList()) EXPECT_EQ(fish->State(), FishState::Die);
    EXPECT_EQ(Boat_()->FishingCount(), 0);

    // The periodic save is a snapshot in which the zones and the load tell the same story.
    std::optional<StageSaveData> saved = User()->GetStageSaveData();
    // Must hold before the record is read through the pointer below.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->stageNo, 1);
    // This record may be older than the live state, so its parts are compared with each other:
    // fish missing from the saved zones against entries in the saved load.
    int savedCaught = 0;
    for (size_t i = 0; i < saved->fishZoneData.size(); ++i)
        savedCaught += stage->fishZones[i]->generateCount - saved->fishZoneData[i];
    EXPECT_EQ(savedCaught, static_cast<int>(saved->loadFishData.size()));
    // A forced save brings the record up to the present, so from here it must equal the live zones
    // and load.
    Game()->StageSave(true, false);
    saved = User()->GetStageSaveData();
    EXPECT_EQ(saved->fishZoneData, stage->GetStageSaveData());
    EXPECT_EQ(saved->loadFishData, Load()->GetStageSaveData());
}

TEST_F(SeaTest, TheNextStartRestoresTheZonesThePoseAndTheLoad) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < 3000 && Load()->FishCount() < 3; ++i) Steps(1);
    Seconds(1.0f);
    // A pose chosen by the test, set before PlayerSave so that it is the one written.
    Player()->Teleport(3.0f, -2.0f);
    Game()->PlayerSave(true);
    Game()->StageSave(true, false);
    // Copied by value, because Restart destroys the stage and the load they come from.
    const std::vector<int> zones = CurStage()->GetStageSaveData();
    const std::vector<int> load = Load()->GetStageSaveData();
    const int caught = CurStage()->FishingCount();
    ASSERT_TRUE(Restart());  // a new process on the same save folder
    EXPECT_EQ(CurStage()->FishingCount(), caught);
    EXPECT_EQ(Load()->GetStageSaveData(), load);
    EXPECT_NEAR(Player()->transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(Player()->transform().position().z, -2.0f, 0.05f);
    // Zones may have lost a fish more since: the restored ones never have more than saved.
    std::vector<int> restored = CurStage()->GetStageSaveData();
    ASSERT_EQ(restored.size(), zones.size());
    for (size_t i = 0; i < zones.size(); ++i) EXPECT_LE(restored[i], zones[i]);
}

TEST_F(SeaTest, TwoStageSavesASecondApartWriteOnceAndAForcedSaveAlwaysWrites) {
    ASSERT_TRUE(Start());
    // With no fish in reach the load stays empty. Any record saved so far then has an empty list,
    // and the two fish added later show whether a save was written.
    ClearSea();
    Seconds(3.5f);
    Game()->StageSave(false, false);
    const std::vector<int> load = {0, 0};
    Boat_()->SetStageSaveData(load);
    Seconds(1.0f);
    Game()->StageSave(false, false);
    EXPECT_TRUE(User()->GetStageSaveData()->loadFishData.empty())
        << "the second save came within the interval";
    // Same moment and same load as the skipped save; only the force flag differs.
    Game()->StageSave(true, false);
    EXPECT_EQ(User()->GetStageSaveData()->loadFishData, load);
}

TEST_F(SeaTest, TheWaterTakesTheStageColoursAtOnceOrBlendsFromThePreviousStageInThreeSeconds) {
    ASSERT_TRUE(Start());
    Stage* first = CurStage();
    EXPECT_EQ(engine::Shader::GetGlobalColor("_WaterGradientTopColor"), first->GradientTopColor());
    User()->SetStageNo(1);
    Game()->LoadStage(std::nullopt);
    Stage* second = CurStage();
    // The blend runs between two stages, so the load must have made a new one and left the first
    // readable.
    ASSERT_NE(second, first);
    // With equal bottom colours the checks below would pass without any blend.
    ASSERT_NE(second->GradientBotColor(), first->GradientBotColor());
    Game()->GradientWater(false);
    // Half of the three seconds, hence the expected mix at 0.5.
    Seconds(1.5f);
    engine::Color half = engine::Shader::GetGlobalColor("_WaterGradientBotColor");
    engine::Color expected = engine::LerpColor(first->GradientBotColor(), second->GradientBotColor(), 0.5f);
    EXPECT_NEAR(half.r, expected.r, 0.02f);
    EXPECT_NEAR(half.b, expected.b, 0.02f);
    // Started again half-way: it restarts from the previous stage's colours.
    Game()->GradientWater(false);
    // One step is 0.02 of 3 seconds, a mix of about 0.007. A blend that had simply gone on would
    // be past one half.
    Steps(1);
    engine::Color restarted = engine::Shader::GetGlobalColor("_WaterGradientBotColor");
    EXPECT_NEAR(restarted.g,
                engine::LerpColor(first->GradientBotColor(), second->GradientBotColor(), 0.02f / 3.0f).g,
                0.01f);
    // Slightly more than the full blend, so the end colour must be reached exactly, on the water
    // and on the camera background.
    Seconds(3.1f);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_WaterGradientBotColor"), second->GradientBotColor());
    EXPECT_EQ(engine::Camera::main()->backgroundColor, second->GradientBotColor());
    Game()->GameStart();
    Steps(1);
    EXPECT_EQ(Game()->PrevStage(), nullptr);
}

TEST_F(SeaTest, AHeadlessRunWithTheBoatParkedInAZoneEndsWithFishInTheLoad) {
    const std::filesystem::path script = root / "park.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program reads it.
    std::ofstream(script) << "1.0 teleport -14 22\n";
    const std::filesystem::path dump = root / "dump.json";
    // The SDL drivers chosen here need no display or sound device. Save folder, assets and output
    // all lie under the test's own root, which TearDown removes.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                REEL_BINARY_DIR + "/reelharbor --headless --seconds 20 --save-dir " +
                                (root / "save").string() + " --assets " + (root / "assets").string() +
                                " --script " + script.string() + " --dump-state " + dump.string() + " > " +
                                (root / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dump);
    nlohmann::json state = nlohmann::json::parse(in);
    ASSERT_TRUE(state["load"].is_object());
    EXPECT_GT(state["load"]["FishCount"].get<int>(), 0);
    EXPECT_EQ(state["load"]["fish"].size(), state["load"]["FishCount"].get<size_t>());
    EXPECT_EQ(state["stage"]["FishingCount"], state["load"]["FishCount"]);
    EXPECT_NEAR(state["player"]["x"].get<float>(), -14.0f, 0.1f);
    int remain = 0, all = state["stage"]["AllFishCount"];
    // Counts the catch a second way: all fish minus those left in the zones must equal the stage's
    // counter.
    for (const auto& zone : state["stage"]["zones"]) remain += zone["RemainFishCount"].get<int>();
    EXPECT_EQ(all - remain, state["stage"]["FishingCount"].get<int>());
}

TEST_F(SeaTest, ASavedRecordOfAnotherStageStartsFreshZonesButKeepsItsLoad) {
    ASSERT_TRUE(Start());
    // The record names stage 7 while the restart loads the first stage, so its zone list doesn't
    // apply, but its two loaded fish do.
    User()->StageSave(7, {0, 0, 0}, {1, 1});
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Load()->GetStageSaveData(), (std::vector<int>{1, 1}));
    EXPECT_LE(CurStage()->FishingCount(), 1);  // fresh zones (a first catch may already have landed)
    EXPECT_GE(CurStage()->GetFishZone(1)->RemainFishCount(), CurStage()->GetFishZone(1)->generateCount - 1);
}
