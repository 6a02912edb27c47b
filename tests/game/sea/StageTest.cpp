// Stage progress: fresh and restored zones, the thresholds and star rewards in their
// order, the tutorial's gating, and the stage label.

#include "SeaFixture.h"
#include "game/sea/StageTemplates.h"

// Builds small stages from JSON templates registered under throwaway paths. A built stage is
// handed back before Initialize has run, so each test picks the start itself: Initialize() for a
// fresh stage, Initialize(list) for a restored one.
class StageTest : public SeaTest {
protected:
    // A small stage of zones of `counts` fish each, built far from the boat.
    Stage* Build(const std::vector<int>& counts, const std::string& kind = "Normal") {
        std::string zones;
        // The comma goes in front of every entry but the first, because JSON allows none after the
        // last. Build({4, 6}) gives a zone of 4 at x = 0 and one of 6 at x = 10.
        for (size_t i = 0; i < counts.size(); ++i)
            zones += std::string(i ? "," : "") + R"({"fishType":"Fish_02","count":)" +
                     std::to_string(counts[i]) + R"(,"x":)" + std::to_string(10.0f * i) +
                     R"(,"z":0,"range":3})";
        // The two stars pay in different currencies, 200 money and 9 gems, so a test can tell from
        // the balances alone which star was paid.
        std::string json =
            R"({"kind":")" + kind +
            R"(","rewardTwoStar":{"type":"Money","amount":200},"rewardThreeStar":{"type":"Gem","amount":9},)"
            R"("zones":[)" +
            zones + "]}";
        std::string error;
        // The counter gives every stage its own path (Test_1, Test_2, ...), so a test can build
        // several without registering one template over another.
        const std::string path = "Stages/Test_" + std::to_string(++built);
        // An EXPECT, since a gtest ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(StageTemplates::Register(path, json, error)) << error;
        engine::GameObject* object = engine::Prefabs::Instantiate(path, nullptr);
        object->transform().SetPosition({0.0f, 0.0f, 600.0f});
        return object->GetComponent<Stage>();
    }
    bool NextOpen(Stage* stage) const { return stage->Dock()->IsNextOpen(); }
    int built = 0;
};

TEST_F(StageTest, ARestoredListWithAnEntryAboveItsZoneStartsTheWholeStageFresh) {
    ASSERT_TRUE(Start());
    Stage* stage = Build({4, 6});
    // The second zone holds 6, so 7 cannot be a remaining count. The valid 2 for the first zone is
    // dropped with it: the result is {4, 6}, not {2, 6}.
    stage->Initialize(std::vector<int>{2, 7});
    EXPECT_EQ(stage->GetStageSaveData(), (std::vector<int>{4, 6}));
    EXPECT_EQ(stage->FishingCount(), 0);
    EXPECT_EQ(stage->AllFishCount(), 10);
    Stage* wrongLength = Build({4, 6});
    // The length must match as well: one entry for two zones is turned down even though 1 would
    // fit the first zone.
    wrongLength->Initialize(std::vector<int>{1});
    EXPECT_EQ(wrongLength->GetStageSaveData(), (std::vector<int>{4, 6}));
}

TEST_F(StageTest, ARestoredListRebuildsTheProgressAndAllZerosMeansAClearedStage) {
    ASSERT_TRUE(Start());
    Stage* stage = Build({4, 6});
    // The list holds the fish left, not the fish caught: 4 - 1 = 3 caught in the first zone and 6
    // - 6 = 0 in the second, so 3 of 10.
    stage->Initialize(std::vector<int>{1, 6});
    EXPECT_EQ(stage->FishingCount(), 3);
    EXPECT_FLOAT_EQ(stage->FishingRatio(), 0.3f);
    EXPECT_EQ(stage->GetFishZone(0)->gameObject().GetComponentsInChildren<Fish>().size(), 1u);
    Stage* cleared = Build({4, 6});
    cleared->Initialize(std::vector<int>{0, 0});
    EXPECT_FLOAT_EQ(cleared->FishingRatio(), 1.0f);
    EXPECT_TRUE(cleared->gameObject().GetComponentsInChildren<Fish>().empty());
    EXPECT_FALSE(Hud()->GetUIStage()->IsRewardShown(0));
}

TEST_F(StageTest, EnteringAStageSavedAtHalfItsCatchOrMoreFindsTheNextStageGateOpen) {
    ASSERT_TRUE(Start());
    // True means the tutorial is finished. A stage built after this has its own Tutorial flag off,
    // which the ASSERT below confirms; with it on, the gate would stay shut whatever the catch.
    User()->SetTutorial(true);
    struct Case {
        std::vector<int> remaining;  // saved fish left per zone, of 4 and 6
        bool open;
    };
    // 6 of 10 left: 0.4 caught; 5 left: exactly half; 4 left: 0.6.
    for (const Case& c : {Case{{2, 4}, false}, Case{{2, 3}, true}, Case{{1, 3}, true}}) {
        Stage* stage = Build({4, 6});
        stage->Initialize(c.remaining);
        ASSERT_FALSE(stage->Tutorial);
        // No catch is made here: the gate has to be open from the restored progress alone.
        EXPECT_EQ(NextOpen(stage), c.open) << "caught " << stage->FishingCount() << " of 10";
    }
}

TEST_F(StageTest, TheHalfWayCatchOnlyOpensTheZoneAndTheStarRewardsComeAtTheNextCatches) {
    ASSERT_TRUE(Start());
    // The current stage already exists when the saved flag changes, so its own flag is cleared
    // separately; SetTutorial takes care of the stages built below.
    CurStage()->Tutorial = false;
    User()->SetTutorial(true);
    struct Case {
        std::vector<int> counts;
        std::vector<int> moneyAfterEachCatch;
        std::vector<int> gemsAfterEachCatch;
    };
    // Paid from catch `from` (1-based) on, over `catches` catches.
    auto paidFrom = [](int catches, int from, int amount) {
        // With from = 27 and 36 catches, indexes 26 to 35 get the amount and the first 26 entries
        // stay 0.
        std::vector<int> after(static_cast<size_t>(catches), 0);
        for (int i = from - 1; i < catches; ++i) after[static_cast<size_t>(i)] = amount;
        return after;
    };
    // One fish: the single catch reaches 1.0 but only opens the zone; two more calls pay.
    // Four fish: 0.5 opens, 0.75 pays two stars, 1.0 pays three stars.
    // 36 fish: two stars at the 27th catch exactly (a 0.7 threshold would pay at the 26th).
    for (const Case& c : {Case{{1}, {0, 200, 200}, {0, 0, 9}}, Case{{4}, {0, 0, 200, 200}, {0, 0, 0, 9}},
                          Case{{36}, paidFrom(36, 27, 200), paidFrom(36, 36, 9)}}) {
        User()->SetMoney(0);
        User()->SetGem(0);
        // True marks the star rewards as still to be paid, and paying clears them, so they are set
        // again for each case.
        User()->SetStageRewardStar(true);
        Stage* stage = Build(c.counts);
        stage->Initialize();
        // The length of the expected list sets the number of calls, not the number of fish, which
        // is how the one-fish stage gets its three. The lists hold running balances, so 200
        // staying 200 on later catches also shows that no star is paid twice.
        for (size_t i = 0; i < c.moneyAfterEachCatch.size(); ++i) {
            stage->AddFishingCount();
            EXPECT_EQ(User()->Money(), c.moneyAfterEachCatch[i])
                << "catch " << i + 1 << " of " << c.counts[0];
            EXPECT_EQ(User()->Gem(), c.gemsAfterEachCatch[i]) << "catch " << i + 1 << " of " << c.counts[0];
        }
        EXPECT_TRUE(NextOpen(stage));
        EXPECT_FALSE(User()->StageRewardTwoStar());
        EXPECT_FALSE(User()->StageRewardThreeStar());
    }
}

TEST_F(StageTest, WhileTheTutorialRunsTheZoneStaysClosedEveryCatchCongratulatesAndNoStarIsPaid) {
    ASSERT_TRUE(Start());
    ASSERT_FALSE(User()->Tutorial());
    Stage* stage = Build({4});
    stage->Initialize();
    ASSERT_TRUE(stage->Tutorial);
    UIStage* bar = Hud()->GetUIStage();
    for (int i = 0; i < 4; ++i) {
        stage->AddFishingCount();
        // The first of four catches is 0.25, below half; from the second on, at 0.5 and above, the
        // panel must appear each time.
        if (i >= 1) {
            EXPECT_TRUE(bar->congrats_half->IsShown()) << "catch " << i + 1;
            // Hidden by hand, so that the next catch has to show it again; left open, it would
            // satisfy the check for the later catches too.
            bar->congrats_half->Active(false);
        }
    }
    EXPECT_FALSE(NextOpen(stage));
    EXPECT_EQ(User()->Money(), 0);
    // Still true, so the reward is only held back and can be paid once the tutorial is over.
    EXPECT_TRUE(User()->StageRewardTwoStar());
    EXPECT_TRUE(engine::Log::Contains("Tutorial:Step1:4"));
    // The catches made during the tutorial count: ending it opens the gate at once, with no
    // further catch, and sets the saved flag.
    stage->ActiveTutorial(false);
    EXPECT_TRUE(NextOpen(stage));
    EXPECT_TRUE(User()->Tutorial());
    EXPECT_TRUE(engine::Log::Contains("Tutorial:Step6"));
    // The stars still come one per call. All four fish are already counted, yet this call pays
    // only the two-star money.
    stage->AddFishingCount();
    EXPECT_EQ(User()->Money(), 200);
}

TEST_F(StageTest, TheLabelNamesTheStageOrTheSpecialStage) {
    ASSERT_TRUE(Start());
    Stage* normal = Build({2});
    normal->Initialize();
    EXPECT_EQ(normal->Dock()->StageLabel(), "STAGE 1");
    User()->SetGoldenStage(0);
    Stage* golden = Build({2}, "GoldenFish");
    golden->Initialize();
    EXPECT_EQ(golden->Dock()->StageLabel(), "SPECIAL STAGE");
    EXPECT_NE(dynamic_cast<Stage_GoldenFish*>(golden), nullptr);
}

TEST_F(StageTest, AZoneWithoutAFishRecordLogsAndStaysEmptyButCounts) {
    ASSERT_TRUE(Start());
    Stage* stage = Build({3, 2});
    // Set directly on the zone between building and Initialize, because a template naming an
    // unknown fish type is refused at registration.
    stage->GetFishZone(1)->fishType = static_cast<FishType>(555);  // no table has this fish
    stage->Initialize();
    EXPECT_TRUE(engine::Log::Contains("FishZone Initialize Error : 0-1-555 "));
    // The total comes from the declared counts, 3 + 2, although the second zone spawned nothing.
    EXPECT_EQ(stage->AllFishCount(), 5);
    EXPECT_EQ(stage->GetFishZone(1)->RemainFishCount(), 0);
}

TEST_F(StageTest, TemplatesWithBadEntriesAreRefusedNamingTheEntry) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* json;
        const char* mentions;
    };
    // The price and gradient cases also have an empty zone list, yet expect their own message, so
    // those fields must be checked before the zones.
    const Case cases[] = {
        {R"({"rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":[]})",
         "at least one fish zone"},
        {R"({"rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":[{"fishType":"Fish_99","count":1,"x":0,"z":0,"range":2}]})",
         "zone 0: unknown fish type \"Fish_99\""},
        {R"({"rewardTwoStar":{"type":"Coins","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":[]})",
         "unknown price type"},
        {R"({"gradientTop":"blue","rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":[]})",
         "gradientTop"},
        {"not json", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StageTemplates::Register("Stages/Bad", c.json, error));
        // The message has to name the template's path as well as the faulty entry.
        EXPECT_NE(error.find("Stages/Bad"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(StageTest, AGoldenStageIsBuiltWhileSetAndItsGoldFishFollowTheRodAndTheStagePrice) {
    ASSERT_TRUE(Start());
    ASSERT_FALSE(Game()->goldenStageList.empty());
    // Has to be set before LoadStage, which then builds the golden stage instead of a normal one.
    User()->SetGoldenStage(0);
    Game()->LoadStage(std::nullopt);
    auto* golden = dynamic_cast<Stage_GoldenFish*>(CurStage());
    ASSERT_NE(golden, nullptr);
    Game()->GameStart();
    Steps(1);
    EXPECT_EQ(Game()->PrevStage(), nullptr);
    EXPECT_EQ(golden->Dock()->StageLabel(), "SPECIAL STAGE");
    FishZone* zone = golden->GetFishZone(0);
    ASSERT_NE(dynamic_cast<FishZone_GoldenFish*>(zone), nullptr);
    Fish* fish = zone->gameObject().GetComponentsInChildren<Fish>().front();
    // Compared with the current fishing power, so the value has to follow the rod and not a fixed
    // table entry.
    EXPECT_FLOAT_EQ(fish->Power(), Game()->GetFishingPower() * golden->fishingTime);
    EXPECT_EQ(fish->Price(), golden->goldFishPrice);
    // A restored gold fish has no zone: it is worth its table price.
    Fish* restored = SpawnFish("GoldFish");
    EXPECT_EQ(restored->Price(), DataManager::instance()->GetFishData(FishType::GoldFish)->Price);
}
