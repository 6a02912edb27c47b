// The analytics service and the event catalogue: the stage text, progression texts,
// the stage events of a start and a clear, the ids of the design events, and the
// forwarding of publisher events to the attribution SDK.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/HouseAnalytics.h"
#include "engine/sdk/HouseAttribution.h"
#include "engine/sdk/Sdk.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsCatalog.h"

using namespace engine;
using namespace engine::sdk;
using Varnel::AdPlacement;
using Varnel::AnalyticsCatalog;
using Varnel::ClaimKind;

namespace {

// Gives each test a new engine, default SDK settings and an empty singleton registry. The tests
// call the service or the catalogue and then read back the rows that the in-process SDKs recorded.
class AnalyticsTest : public ::testing::Test {
protected:
    // The engine member already exists when this body runs. Old singletons are dropped before the
    // SDKs are configured, so the Analytics instance of a test meets only its own SDKs.
    AnalyticsTest() {
        ServiceSingletonRegistry::ResetAll();
        Sdk::Configure(SdkSettings{}, {});
    }
    ~AnalyticsTest() override {
        engine.scene().Clear();
        Sdk::Shutdown();
        ServiceSingletonRegistry::ResetAll();
    }
    // Joins id and parameters into one text, such as Level005 {"status":"Start"}. Comparing the
    // whole list then checks content, order and number of rows together.
    static std::vector<std::string> Ids(const std::string& kind) {
        std::vector<std::string> ids;
        for (const auto& row : Sdk::Events().Rows(kind)) ids.push_back(row.id + " " + row.parameters);
        return ids;
    }
    Engine engine;
};

}  // namespace

// Stage 30 is the last with its own text, and 31 is the first to become Stage30over. The cap wins
// over the golden mark: 45 with golden stage 2 gets no _G. A golden number of -1 means none, while
// 0 is a valid one and gives Stage12_G.
TEST(AnalyticsCatalogTexts, TheStageTextCapsAtThirtyAndMarksGoldenStages) {
    struct Case {
        int stageNoReal, goldStageNo;
        const char* expected;
    };
    for (Case c :
         {Case{45, -1, "Stage30over"}, Case{45, 2, "Stage30over"}, Case{31, -1, "Stage30over"},
          Case{30, -1, "Stage30"}, Case{12, -1, "Stage12"}, Case{12, 0, "Stage12_G"}, Case{1, -1, "Stage1"}})
        EXPECT_EQ(AnalyticsCatalog::StageText(c.stageNoReal, c.goldStageNo), c.expected)
            << c.stageNoReal << " " << c.goldStageNo;
    // The last argument is the cap: 12 is above 10, so the text names the cap and not the stage.
    EXPECT_EQ(AnalyticsCatalog::LogStageString(12, -1, 10), "Stage10over");
}

// Golden stage 12 is reported as 11 with _G, in both texts. Three digits are a minimum, so 1
// becomes 001 but 1234 keeps its four, and the plain stage number gets no zeros at all.
TEST(AnalyticsCatalogTexts, ProgressionTextsHaveThreeDigitsAndAGoldenStageUsesTheStageBefore) {
    struct Case {
        int stageNoReal;
        bool golden;
        const char* progression;
        const char* stageNo;
    };
    for (Case c : {Case{1, false, "Level001", "1"}, Case{12, true, "Level011_G", "11_G"},
                   Case{8, true, "Level007_G", "7_G"}, Case{123, false, "Level123", "123"},
                   Case{1234, false, "Level1234", "1234"}}) {
        EXPECT_EQ(AnalyticsCatalog::ProgressionText(c.stageNoReal, c.golden), c.progression);
        EXPECT_EQ(AnalyticsCatalog::StageNoText(c.stageNoReal, c.golden), c.stageNo);
    }
}

// The ids contain enumerator names as they are spelled in the code, FishVauleUp included, so
// renaming an enumerator would change the reported id. Fish level 0 is reported as 2. An unknown
// instance type, here 9, falls back to plain RV. A fish is named in the design id but numbered in
// the placement.
TEST(AnalyticsCatalogTexts, DesignIdsAndPlacementsAreSpelledAsTheReportsExpect) {
    // Gives Stage12, the suffix that the upgrade, search and item ids below share.
    std::string stage = AnalyticsCatalog::StageText(12, -1);
    struct Case {
        std::string actual;
        std::string expected;
    };
    for (const Case& c : {
             Case{AnalyticsCatalog::TutorialStepId(0), "Tutorial:Step0"},
             Case{AnalyticsCatalog::TutorialCatchId(4), "Tutorial:Step1:4"},
             Case{AnalyticsCatalog::UpgradeId(UpgradeType::RodPower, 3, stage, true),
                  "Upgrade:RodPower:RV:Lv3:Stage12"},
             Case{AnalyticsCatalog::UpgradeId(UpgradeType::AquariumCapacity, 2, stage, false),
                  "Upgrade:AquariumCapacity:Normal:Lv2:Stage12"},
             Case{AnalyticsCatalog::SearchWreckedshipId(stage), "Search:Wreckedship:Stage12"},
             Case{AnalyticsCatalog::ItemId(ItemType::FishVauleUp, ClaimKind::Gem, stage),
                  "Item:FishVauleUp:Gem:Stage12"},
             Case{AnalyticsCatalog::InstanceRvId(InstanceRvType::FishValueUp), "InstanceRV:FishValueUp"},
             Case{AnalyticsCatalog::ShopItemId(ShopItemType::Rod, "Rod_03", ClaimKind::Money),
                  "Rod:Rod_03:Money"},
             Case{AnalyticsCatalog::FishUpgradeId(ClaimKind::RV, FishType::Fish_01, 0),
                  "FishUpgrade:RV:Fish_01:2"},
             Case{AnalyticsCatalog::DailyMissionId(3, ExplainType::Mission_ViewRV),
                  "DailyMission:Day3:Mission_ViewRV"},
             Case{AnalyticsCatalog::DailyCheckId(7), "DailyCheck:Day7"},
             Case{AnalyticsCatalog::ReviewId(5), "Review:5"},
             Case{AdPlacement::Upgrade(UpgradeType::BoatSpeed), "RV_Upgrade_BoatSpeed"},
             Case{AdPlacement::Item(ItemType::CapacityInfinity), "RV_CapacityInfinity"},
             Case{AdPlacement::Instance(static_cast<InstanceRvType>(9)), "RV"},
             Case{AdPlacement::FishUpgrade(FishType::Fish_01),
                  "RV_FishUpgrade_" + std::to_string(ToInt(FishType::Fish_01))},
             Case{AdPlacement::Shop(ShopItemType::Ship, 4), "RV_Shop_Ship_4"},
             Case{AdPlacement::AquariumAutomatic(2), "RV_AquariumAutomatic_Lv2"},
         })
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(AnalyticsTest, AFirstStartSendsProgressionAndStageStartButARestartOnlyTheLevelStart) {
    Varnel::Analytics::instance()->Initialize(true, nullptr);
    AnalyticsCatalog::StageStarted(5, false, 0);
    // The last argument is the attempt. With 1 this is a restart, which adds a second level start
    // row but no further progression or StageStart row.
    AnalyticsCatalog::StageStarted(5, false, 1);
    EXPECT_EQ(Ids("progression"), std::vector<std::string>{R"(Level005 {"status":"Start"})"});
    EXPECT_EQ(Ids("publisher_event"), std::vector<std::string>{R"(StageStart {"StageNo":"5"})"});
    EXPECT_EQ(Ids("publisher_level_start"),
              (std::vector<std::string>{R"(5 {"level":5,"attempt":0,"levelCollection":"Normal"})",
                                        R"(5 {"level":5,"attempt":1,"levelCollection":"Normal"})"}));
}

TEST_F(AnalyticsTest, AGoldenStageIsReportedUnderTheStageBefore) {
    Varnel::Analytics::instance()->Initialize(true, nullptr);
    AnalyticsCatalog::StageStarted(8, true, 0);
    // The clear is passed 1 here, and the level complete row below reports attempt 0.
    AnalyticsCatalog::StageCleared(8, true, 1);
    EXPECT_EQ(Ids("progression"), (std::vector<std::string>{R"(Level007_G {"status":"Start"})",
                                                            R"(Level007_G {"status":"Complete"})"}));
    EXPECT_EQ(Ids("publisher_event"), (std::vector<std::string>{R"(StageStart {"StageNo":"7_G"})",
                                                                R"(StageClear {"StageNo":"7_G"})"}));
    // The publisher's level rows carry the number 7 without _G. The golden stage shows in
    // levelCollection instead.
    EXPECT_EQ(Ids("publisher_level_complete"),
              std::vector<std::string>{R"(7 {"level":7,"attempt":0,"levelCollection":"Gold"})"});
}

TEST_F(AnalyticsTest, InitializeStartsTheAnalyticsSdkAndThenCallsBack) {
    bool finished = false;
    Varnel::Analytics* analytics = Varnel::Analytics::instance();
    // The SDK's state is read inside the callback, so finished turns true only if the SDK was
    // started before the callback ran.
    analytics->Initialize(true, [&] { finished = AnalyticsSdk::Get().IsInitialized(); });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(analytics->IsAppTracking);
}

TEST_F(AnalyticsTest, PublisherEventsAreForwardedOnceToAttributionWithTheirParameters) {
    Varnel::Analytics* analytics = Varnel::Analytics::instance();
    analytics->InitAttribution(Sdk::Settings().attributionAppToken);
    // A second subscription would forward each publisher event twice, and the comparison of
    // attribution rows below would then find four rows instead of two.
    analytics->InitAttribution(Sdk::Settings().attributionAppToken);  // still one subscription
    EXPECT_TRUE(Attribution::Get().IsStarted());
    EXPECT_EQ(Sdk::HouseAttributionSdk()->Config().environment, AttributionEnvironment::Production);
    EXPECT_TRUE(Sdk::HouseAttributionSdk()->Config().sendInBackground);

    AnalyticsCatalog::PublisherGameStart();
    // Two parameters, to show that all of them are passed on and in the same order. GameStart
    // above covers the empty set, which arrives as {}.
    Publisher::Get().SendEvent("StageStart", {{"StageNo", "1"}, {"Extra", "x"}});
    EXPECT_EQ(Ids("attribution"),
              (std::vector<std::string>{"GameStart {}", R"(StageStart {"StageNo":"1","Extra":"x"})"}));
}

// Covers two ways to fail: the SDK refuses a well-formed token, or the token itself is malformed.
// Both must log the failure and leave the publisher's events without a listener.
TEST_F(AnalyticsTest, AFailedAttributionStartIsLoggedAsAFailureAndForwardsNothing) {
    struct Case {
        const char* name;
        bool injectFailure;
        std::string token;
    };
    for (const Case& c : {Case{"injected failure", true, SdkSettings{}.attributionAppToken},
                          Case{"malformed token", false, "NOT-A-TOKEN"}}) {
        SdkSettings settings;
        settings.attributionStartFails = c.injectFailure;
        Sdk::Configure(settings, {});
        // The checks for absent texts search the whole log, so lines from the previous round must
        // be gone.
        Log::ClearLines();
        Varnel::Analytics::instance()->InitAttribution(c.token);
        EXPECT_FALSE(Attribution::Get().IsStarted()) << c.name;
        EXPECT_TRUE(Log::Contains("Analytics InitAttribution Failed")) << c.name;
        EXPECT_FALSE(Log::Contains("Analytics InitAttribution Complete")) << c.name;
        // No subscription: a publisher event is not handed to the stopped SDK at all.
        Publisher::Get().SendEvent("StageStart", {{"StageNo", "1"}});
        EXPECT_FALSE(Log::Contains("dropped")) << c.name;
        EXPECT_TRUE(Ids("attribution").empty()) << c.name;
        // Only the SDKs are shut down between rounds. The Analytics instance stays, so the second
        // round also shows that a failed start does not block a later attempt.
        Sdk::Shutdown();
    }
}

TEST_F(AnalyticsTest, AnyTrackingAnswerStartsTheAnalyticsSdk) {
    SdkSettings settings;
    settings.trackingStatus = "Restricted";
    // Replaces the fixture's default settings before the Analytics instance is created, so the
    // service meets the restricted answer on its first start.
    Sdk::Configure(settings, {});
    Varnel::Analytics::instance();
    // The first start asks the player; whatever the answer, it starts the SDK (again, harmlessly).
    auto* house = Sdk::HouseAnalyticsSdk();
    ASSERT_NE(house, nullptr);
    house->Initialize();
    // Read after a start made by hand, so the one extra call counted below can only come from the
    // tracking answer during the two frames.
    int before = house->InitializeCalls();
    engine.RunFrames(2);
    EXPECT_EQ(house->InitializeCalls(), before + 1);
}
