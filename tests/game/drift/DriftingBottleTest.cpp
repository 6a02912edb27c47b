// A drifting bottle pays its coins once to the boat that sails into it and is gone; a
// stage template's bottles are checked like the rest of the template.

#include <nlohmann/json.hpp>

#include "game/drift/DriftingBottle.h"
#include "game/flow/GameStateDump.h"
#include "game/sea/StageTemplates.h"
#include "tests/game/sea/SeaFixture.h"

namespace {

class DriftingBottleTest : public SeaTest {
protected:
    static constexpr float BottleX = 12.0f, BottleZ = 20.0f;

    // A small stage with one bottle of `coins` and one fish zone far out, the only stage.
    void UseBottleStage(int coins) {
        WriteAsset("Stages/T_Bottle.json",
                   R"({"kind":"Normal","rewardTwoStar":{"type":"Money","amount":0},)"
                   R"("rewardThreeStar":{"type":"Money","amount":0},)"
                   R"("zones":[{"fishType":"Fish_01","count":4,"x":0,"z":90,"range":2}],)"
                   R"("bottles":[{"x":12,"z":20,"coins":)" +
                       std::to_string(coins) + R"(}]})");
        WriteAsset("Stages/StageList.json", R"({"stages":["T_Bottle","T_Bottle"]})");
    }
    bool StartOnBottleStage(int coins) {
        UseBottleStage(coins);
        if (!Start()) return false;
        User()->SetTutorial(true);
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        Player()->Teleport(-20.0f, -10.0f);  // away from the bottle
        Seconds(0.5f);
        return CurStage() != nullptr;
    }
    std::vector<DriftingBottle*> Bottles() const {
        return CurStage()->gameObject().GetComponentsInChildren<DriftingBottle>();
    }
};

}  // namespace

TEST_F(DriftingBottleTest, SailingIntoABottlePaysItsCoinsOnceAndTheBottleIsGone) {
    ASSERT_TRUE(StartOnBottleStage(7));
    ASSERT_EQ(Bottles().size(), 1u);
    // It drifts round the place it was dropped, never far from it.
    for (int i = 0; i < 4; ++i) {
        Seconds(1.5f);
        const engine::Vector3 at = Bottles()[0]->transform().position();
        EXPECT_LT(engine::Vec::Distance(at, engine::Vector3(BottleX, at.y, BottleZ)), 2.0f);
    }
    EXPECT_EQ(Bottles().size(), 1u);  // nobody sailed into it yet

    const int before = User()->Money();
    Player()->Teleport(BottleX, BottleZ);
    Seconds(0.5f);
    EXPECT_EQ(User()->Money(), before + 7);
    EXPECT_TRUE(Bottles().empty());
    // Staying on the spot pays nothing more.
    Seconds(1.0f);
    EXPECT_EQ(User()->Money(), before + 7);
}

TEST_F(DriftingBottleTest, TheStateDumpListsTheBottlesStillDrifting) {
    ASSERT_TRUE(StartOnBottleStage(5));
    nlohmann::json dump = nlohmann::json::parse(GameStateDump::Build());
    ASSERT_TRUE(dump["bottles"].is_array());
    ASSERT_EQ(dump["bottles"].size(), 1u);
    EXPECT_EQ(dump["bottles"][0]["coins"], 5);
    Player()->Teleport(BottleX, BottleZ);
    Seconds(0.5f);
    dump = nlohmann::json::parse(GameStateDump::Build());
    EXPECT_TRUE(dump["bottles"].empty());
}

TEST_F(DriftingBottleTest, ABrokenBottleEntryIsRefusedWithTheEntryNamed) {
    ASSERT_TRUE(Start());  // the drift feature has registered its part of the templates
    struct Case {
        const char* bottles;
        const char* named;
    };
    const Case cases[] = {
        {R"("bottles":{"x":1})", "must be a list"},
        {R"("bottles":[{"z":1}])", "bottle 0: \"x\""},
        {R"("bottles":[{"x":1,"z":900}])", "bottle 0: \"z\""},
        {R"("bottles":[{"x":1,"z":1},{"x":1,"z":1,"coins":0}])", "bottle 1: \"coins\""},
        {R"("bottles":[{"x":1,"z":1,"coins":2.5}])", "bottle 0: \"coins\""},
        {R"("bottles":[7])", "bottle 0 is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottles);
        const std::string json = std::string(R"({"rewardTwoStar":{"type":"Money","amount":0},)") +
                                 R"("rewardThreeStar":{"type":"Money","amount":0},)" +
                                 R"("zones":[{"fishType":"Fish_01","count":1,"x":0,"z":9,"range":2}],)" +
                                 c.bottles + "}";
        std::string error;
        EXPECT_FALSE(StageTemplates::Register("Stages/T_BadBottle", json, error));
        EXPECT_NE(error.find("Stages/T_BadBottle"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}
