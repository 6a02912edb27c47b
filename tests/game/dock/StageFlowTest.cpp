// The stage flow: numbering with templates repeating, the events of a cleared stage and of
// a golden stage, the scene switch to the aquarium and back, and the shipped stage content.

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "DockFixture.h"
#include "game/services/AnalyticsCatalog.h"

// The saved stage number counts from 0 and keeps growing, while the template is picked by its
// remainder. With 20 templates, number 23 gives template index 3, the file Stage_04 and the label
// STAGE 24.
TEST_F(SeaTest, StagesRepeatAfterTheLastTemplateAndKeepCountingUp) {
    ASSERT_TRUE(Start());
    // However many templates the shipped list holds, the one after the last is the first again.
    const int templates = Game()->MaxStageCount();
    ASSERT_GE(templates, 20);
    User()->SetStageNo(templates + 3);
    EXPECT_EQ(Game()->CurrentStageNo(), 3);
    EXPECT_EQ(Game()->CurrentStageNo_Real(), templates + 4);
    Game()->LoadStage(std::nullopt);
    EXPECT_EQ(CurStage()->gameObject().name(), "Stages/Stage_04");
    EXPECT_EQ(CurStage()->Dock()->StageLabel(), "STAGE " + std::to_string(templates + 4));
    Game()->GameStart();
    // The log name counts from 1, so 23 becomes Stage24. Above the given limit of 30 the names are
    // merged into one, as for 40, which would be stage 41.
    User()->SetStageNo(23);
    EXPECT_EQ(Game()->LogStageString(30), "Stage24");
    User()->SetStageNo(40);
    EXPECT_EQ(Game()->LogStageString(30), "Stage30over");
}

// A normal stage 4 is reported as 5 and moves the number on to 5. A golden stage comes in between:
// it is reported under the number 7 with a G, and the stage number stays at 7.
TEST_F(SeaTest, NextReportsTheClearedStageAndAGoldenStageAfterStageSevenReportsLevel007G) {
    ASSERT_TRUE(Start());
    User()->SetTutorial(true);
    struct Case {
        int stageNo;
        int golden;
        const char* progression;
        const char* stageNoText;
        int stageNoAfter;
    };
    for (Case c : {Case{4, -1, "Level005", "5", 5}, Case{7, 1, "Level007_G", "7_G", 7}}) {
        User()->SetStageNo(c.stageNo);
        User()->SetGoldenStage(c.golden);
        User()->SetAttempt(1);
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        if (c.golden >= 0) {
            // Before it is cleared, the golden stage is logged as 8, one above the stored 7, while
            // the clear events below use 7.
            EXPECT_EQ(Game()->LogStageString(30), "Stage8_G");
        }
        // Loading and starting a stage write to the log as well, so it is emptied to make sure
        // that the lines found come from Next.
        engine::Log::ClearLines();
        Game()->Next();
        EXPECT_TRUE(engine::Log::Contains(std::string("progression ") + c.progression)) << c.progression;
        EXPECT_TRUE(engine::Log::Contains(std::string("StageClear {\"StageNo\":\"") + c.stageNoText + "\"}"))
            << c.stageNoText;
        EXPECT_EQ(User()->StageNo(), c.stageNoAfter);
        EXPECT_EQ(User()->GoldenStage(), -1);
        EXPECT_EQ(User()->Attempt(), 0);
        EXPECT_TRUE(User()->StageRewardTwoStar());
        EXPECT_EQ(Game()->CurrentGameStep(), GameStep::NextMap);
        EXPECT_NE(Game()->PrevStage(), nullptr) << "the stage left stays until the next starts";
        // Starts the stage that Next prepared, so the following case does not begin in the middle
        // of a change of maps.
        Game()->GameStart();
    }
}

// The game step and the sea screen change within the call, but the two scenes are swapped only
// after the ad has reported back.
TEST_F(SeaTest, LeavingTheAquariumShowsTheSeaScreenAtOnceAndSwapsTheScenesWhenTheAdReportsBack) {
    ASSERT_TRUE(Start());
    engine::GameObject* sea = Game()->ingameScene.Get();
    engine::GameObject* aquarium = Game()->aquariumScene.Get();
    Game()->ChangeScene(GameStep::Aquarium);
    EXPECT_TRUE(aquarium->activeSelf());
    EXPECT_FALSE(sea->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Aquarium:Enter"));
    // The interstitial reports back later (or at once within its start delay): the scenes wait for it.
    Game()->ChangeScene(GameStep::InGame);
    EXPECT_EQ(Game()->CurrentGameStep(), GameStep::InGame);
    EXPECT_TRUE(UIManager::instance()->GetUI<UIInGame>()->gameObject().activeSelf());
    // The time until the report is not fixed, so the test steps until the sea shows, with a limit
    // in case it never does.
    for (int i = 0; i < 3000 && !sea->activeSelf(); ++i) Steps(1);
    EXPECT_TRUE(sea->activeSelf());
    EXPECT_FALSE(aquarium->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Aquarium:Exit"));
}

// Reads the shipped files themselves: the stages' fish in order of first appearance are compared
// with the fish tables, so adding a fish to one side but not the other fails.
TEST(StageContent, TwentyTemplatesIntroduceTheFishInTableOrderAndEveryFishSwimsSomewhere) {
    auto read = [](const std::string& name) {
        std::ifstream in(std::string(REEL_SOURCE_DIR) + "/assets/Stages/" + name + ".json");
        return nlohmann::json::parse(in);
    };
    nlohmann::json list = read("StageList");
    ASSERT_GE(list["stages"].size(), 20u);
    ASSERT_GE(list["golden"].size(), 4u);
    std::vector<std::string> firstSeen;
    // Equal layouts collapse into one entry of the set, so its size matches the number of stages
    // only if no two are the same.
    std::set<std::vector<std::pair<float, float>>> layouts;
    for (const auto& name : list["stages"]) {
        nlohmann::json stage = read(name.get<std::string>());
        std::vector<std::pair<float, float>> layout;
        for (const auto& zone : stage["zones"]) {
            std::string type = zone["fishType"].get<std::string>();
            // A type is added only the first time it is met, which keeps the list in order of
            // introduction.
            if (std::find(firstSeen.begin(), firstSeen.end(), type) == firstSeen.end())
                firstSeen.push_back(type);
            layout.emplace_back(zone["x"].get<float>(), zone["z"].get<float>());
        }
        layouts.insert(layout);
    }
    EXPECT_EQ(layouts.size(), list["stages"].size()) << "each stage has its own layout";
    std::set<std::string> golden;
    for (const auto& entry : list["golden"]) {
        const nlohmann::json stage = read(entry["stage"].get<std::string>());
        for (const auto& zone : stage["zones"]) golden.insert(zone["fishType"].get<std::string>());
    }
    // The fish table in its order (the unique fish have a table of their own).
    std::vector<std::string> table;
    for (const char* file : {"Table_Fish", "Table_FishUnique"}) {
        std::ifstream csv(std::string(REEL_SOURCE_DIR) + "/assets/Table/" + file + ".csv");
        std::string line;
        // The first line holds the column names and is read only to skip it.
        std::getline(csv, line);
        while (std::getline(csv, line)) {
            std::stringstream cells(line);
            std::string no, name, prefab;
            std::getline(cells, no, ',');
            std::getline(cells, name, ',');
            std::getline(cells, prefab, ',');
            // The third column holds the name that the stages use as fishType; rows without one
            // are left out.
            if (!prefab.empty()) table.push_back(prefab);
        }
    }
    std::vector<std::string> ordinary, unique;
    for (const std::string& type : firstSeen) {
        auto parsed = TryParseEnum<FishType>(type);
        // The conversion is checked before its result is used in the next line.
        ASSERT_TRUE(parsed) << type;
        (IsUniqueFish(*parsed) ? unique : ordinary).push_back(type);
    }
    std::vector<std::string> tableOrdinary, tableUnique;
    for (const std::string& type : table) {
        // The gold fish is kept out of the comparison, because it is expected in the golden stages
        // and not in the normal list.
        if (type == "GoldFish") {
            EXPECT_TRUE(golden.count(type)) << "gold fish swim in the golden stages";
            continue;
        }
        (IsUniqueFish(*TryParseEnum<FishType>(type)) ? tableUnique : tableOrdinary).push_back(type);
    }
    // Comparing whole lists catches a wrong order, a missing fish and an extra one alike.
    EXPECT_EQ(ordinary, tableOrdinary) << "first seen in the order of the fish table, none missing";
    EXPECT_EQ(unique, tableUnique);
}
