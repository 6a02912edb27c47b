// The boat's rods: the catch step with its capacity rule, the catch time, the force-catch
// offer, a fish leaving range, rod counts, and restoring a saved load.

#include "SeaFixture.h"

namespace {
// A file that can't be opened gives an empty string, which SetFishPower then reports as a row it
// can't find.
std::string ReadAsset(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Most tests here write their tables, start the game, clear the sea, place chosen fish by the boat
// and step until the rods react. They then compare rods, radar, load and gauges, which must agree
// about the same catch. Tables are written before Start, and ClearSea comes after it so that only
// the placed fish compete for rods.
class BoatTest : public SeaTest {
protected:
    // Sets a fish row's power in the fish table (before Start).
    void SetFishPower(const std::string& rowStart, const std::string& power) {
        std::string table = ReadAsset(root / "assets/Table/Table_Fish.csv");
        size_t at = table.find(rowStart);
        // A failed assertion in a helper leaves only the helper, so the calling test would still
        // run on with the table unchanged.
        ASSERT_NE(at, std::string::npos);
        size_t powerAt = at + rowStart.size();
        // rowStart ends with the comma before the power, so the text from there to the next comma
        // is the old power, and the columns after it stay as they were.
        table.replace(powerAt, table.find(',', powerAt) - powerAt, power);
        WriteAsset("Table/Table_Fish.csv", table);
    }
    // A fish of that template a little ahead of the boat, inside its range.
    Fish* NearBoat(const std::string& prefab, float dx = 0.0f) {
        engine::Vector3 p = Player()->transform().position();
        return SpawnFish(prefab, {p.x + dx, -0.05f, p.z + 1.5f});
    }
    // Gives null when no rod has the fish as its target, which the tests also use to show that a
    // fish is left alone.
    FishingRod* RodCatching(const Fish* fish) const {
        for (int i = 0; i < Boat_()->RodCount(); ++i)
            if (Boat_()->Rod(i)->Target() == fish) return Boat_()->Rod(i);
        return nullptr;
    }
};

TEST_F(BoatTest, WithThreeRodsAndRoomForOneOnlyOneRodStartsACatch) {
    WriteUpgradeTable("RodCount", "0,3,0,Free\n");
    ASSERT_TRUE(Start());
    Player()->RefreshBoat(2);  // four rod mounts
    ASSERT_EQ(Boat_()->RodCount(), 3);
    ClearSea();
    // Four fish fill all but one slot, so room in the load is the limit here and not the three
    // rods.
    Boat_()->SetStageSaveData({0, 0, 0, 0});
    ASSERT_EQ(Load()->FishCount(), Load()->Capacity() - 1);
    // Places the fish at -1, 0 and 1 across the bow.
    for (int i = 0; i < 3; ++i) NearBoat("Fish_01", -1.0f + i);
    Steps(3);
    EXPECT_EQ(Radar()->OnRadarCount(), 3);
    EXPECT_EQ(Boat_()->FishingCount(), 1);
    int catching = 0;
    // A rod that can't start a catch counts as busy.
    for (int i = 0; i < 3; ++i) catching += Boat_()->Rod(i)->EnableCatch() ? 0 : 1;
    EXPECT_EQ(catching, 1);
    // Three fish are on the radar and one is being caught, which leaves two.
    EXPECT_EQ(Radar()->CatchableCount(), 2);
    // The load is still one short, but the running catch already claims that place, so the boat
    // takes no further fish.
    EXPECT_FALSE(Boat_()->EnableFish());
}

TEST_F(BoatTest, APowerTenFishOnAPowerFourRodTakesTwoAndAHalfSeconds) {
    SetFishPower("4,Blue Tang,Fish_05,Fish_05,", "10");
    ASSERT_TRUE(Start());
    ClearSea();
    Boat_()->Rod(0)->SetPower(4.0f);
    Fish* fish = NearBoat("Fish_05");
    Steps(2);
    FishingRod* rod = RodCatching(fish);
    ASSERT_NE(rod, nullptr);
    // The catch time is fish power divided by rod power: 10 / 4 = 2.5 seconds.
    EXPECT_FLOAT_EQ(rod->MaxCatchTime(), 2.5f);
    Seconds(2.3f);
    EXPECT_EQ(Load()->FishCount(), 0);
    ASSERT_NE(rod->Gauge(), nullptr);
    // The gauge shows the share of time left: 2.5 - 2.3 = 0.2 seconds, or 0.08 of the whole. The
    // tolerance of 0.03 is 0.075 seconds, which covers the part of the catch that ran during the
    // two steps before.
    EXPECT_NEAR(rod->Gauge()->Ratio(), 0.2f / 2.5f, 0.03f);
    Seconds(0.3f);
    EXPECT_EQ(Load()->FishCount(), 1);
    EXPECT_TRUE(rod->EnableCatch());
    EXPECT_EQ(fish->State(), FishState::Fly);
}

TEST_F(BoatTest, DuringTheOverpowerAbilityEveryCatchTakesATenthOfASecond) {
    ASSERT_TRUE(Start());
    ClearSea();
    Game()->RegistItem(ItemType::FishingOverPower, {});
    // The power is refreshed after the item is registered and before a fish is in reach, so the
    // catch is timed with the ability on.
    Boat_()->RefreshRodPower();
    Fish* fish = NearBoat("Dolphin");
    Steps(2);
    FishingRod* rod = RodCatching(fish);
    ASSERT_NE(rod, nullptr);
    EXPECT_FLOAT_EQ(rod->MaxCatchTime(), 0.1f);
    Steps(6);
    EXPECT_EQ(Load()->FishCount(), 1);
}

TEST_F(BoatTest, AStarFishAboveSixtySecondsOffersTheForceCatchAndEndsShortlyAfterTheAd) {
    ASSERT_TRUE(Start());
    ClearSea();
    AdManager::instance()->SetNoAds(true);  // the reward is granted at once
    Fish* mermaid = NearBoat("Mermaid");    // power 600, one star
    Steps(2);
    FishingRod* rod = RodCatching(mermaid);
    ASSERT_NE(rod, nullptr);
    EXPECT_GT(rod->MaxCatchTime(), 60.0f);
    auto* big = dynamic_cast<UIItem_FishingGaugeBig*>(rod->Gauge());
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->ShownStars(), 1);
    ASSERT_TRUE(big->IsForceCatchShown());
    big->forceCatchButton->Press();
    EXPECT_FALSE(big->IsForceCatchShown());
    // CatchTime is the time left, and the reward cuts it from over a minute to 0.2 seconds. After
    // 0.1 seconds the fish is still not aboard; after 0.26 it is.
    EXPECT_NEAR(rod->CatchTime(), 0.2f, 1e-5f);
    Seconds(0.1f);
    EXPECT_EQ(Load()->FishCount(), 0);
    Seconds(0.16f);
    EXPECT_EQ(Load()->FishCount(), 1);
    // The mermaid is a unique fish, so once it is in the load no other unique fish may join it.
    EXPECT_FALSE(Load()->EnableUniqueFish());
}

TEST_F(BoatTest, AStarFishCaughtWithinAMinuteGetsNoForceCatchButton) {
    WriteUpgradeTable("RodPower", "0,20,0,Free\n");
    ASSERT_TRUE(Start());
    ClearSea();
    Fish* mermaid = NearBoat("Mermaid");  // 600 / 20 = 30 s
    Steps(2);
    auto* big = dynamic_cast<UIItem_FishingGaugeBig*>(RodCatching(mermaid)->Gauge());
    // The big gauge still appears for a star fish with a short catch; only the button is withheld.
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(big->IsForceCatchShown());
}

TEST_F(BoatTest, AFishThatSwimsOutOfRangeDuringItsCatchFreesItsRodAtOnce) {
    ASSERT_TRUE(Start());
    ClearSea();
    Fish* fish = NearBoat("Dolphin");
    Steps(2);
    FishingRod* rod = RodCatching(fish);
    ASSERT_NE(rod, nullptr);
    ASSERT_EQ(Boat_()->FishingCount(), 1);
    // Read while the catch holds one big gauge, so its return shows as one more.
    size_t idleGauges = Hud()->IdleBigGauges();
    fish->transform().SetPosition({200.0f, -0.05f, 200.0f});
    Steps(1);
    EXPECT_TRUE(rod->EnableCatch());
    EXPECT_EQ(Boat_()->FishingCount(), 0);
    EXPECT_FALSE(Radar()->IsOnRadar(fish));
    EXPECT_EQ(Hud()->IdleBigGauges(), idleGauges + 1);
    // Back in range it can be caught again.
    fish->transform().SetPosition(Player()->transform().position() + engine::Vector3(0.0f, -0.05f, 1.5f));
    Steps(2);
    EXPECT_NE(RodCatching(fish), nullptr);
}

TEST_F(BoatTest, ASecondUniqueFishIsSkippedUntilItEntersTheRangeAgain) {
    ASSERT_TRUE(Start());
    ClearSea();
    Boat_()->SetStageSaveData({static_cast<int>(FishType::Orca)});
    // The restored Orca takes the one place for a unique fish before the mermaid comes into range.
    ASSERT_FALSE(Load()->EnableUniqueFish());
    Fish* mermaid = NearBoat("Mermaid");
    Steps(3);
    EXPECT_EQ(RodCatching(mermaid), nullptr);
    EXPECT_TRUE(Radar()->IsOnRadar(mermaid));
    // The mermaid stays on the radar but is no longer offered to the rods, and the 20 further
    // steps show that it isn't tried again while it stays in range.
    EXPECT_FALSE(Radar()->IsCatchable(mermaid));
    Steps(20);
    EXPECT_EQ(RodCatching(mermaid), nullptr);
}

TEST_F(BoatTest, RodsFillTheFreeMountsAndNeverOutnumberThem) {
    // The first column is the upgrade level and the second the rod count, so levels 0, 1 and 2 ask
    // for 1, 2 and 6 rods.
    WriteUpgradeTable("RodCount", "0,1,0,Free\n1,2,10,Money\n2,6,10,Money\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(Boat_()->rodpoints.size(), 2u);
    EXPECT_EQ(Boat_()->RodCount(), 1);
    User()->SetUpgradeLv(UpgradeType::RodCount, 1);
    Boat_()->RefreshRodCount(-1);
    ASSERT_EQ(Boat_()->RodCount(), 2);
    EXPECT_EQ(Boat_()->Rod(1)->transform().parent(), Boat_()->rodpoints[1].Get());
    User()->SetUpgradeLv(UpgradeType::RodCount, 2);
    Boat_()->RefreshRodCount(-1);
    // Level 2 asks for six rods, but this boat has two mounts, so the count stays at two.
    EXPECT_EQ(Boat_()->RodCount(), 2);
    Player()->RefreshBoat(7);  // eight mounts
    // With eight mounts the upgrade is the limit again, and all six rods appear.
    EXPECT_EQ(Boat_()->RodCount(), 6);
}

TEST_F(BoatTest, ARestoredLoadLiesOnItsSlotsWithItsUniqueFish) {
    ASSERT_TRUE(Start());
    // The saved numbers are FishType values: 0 is Fish_01, 1000 is Mermaid and 5 is Fish_06. Their
    // order is the slot order.
    Boat_()->SetStageSaveData({0, 1000, 5});
    std::vector<Fish*> fish = Load()->LoadFishList();
    ASSERT_EQ(fish.size(), 3u);
    EXPECT_EQ(fish[0]->FishType(), FishType::Fish_01);
    EXPECT_EQ(fish[1]->FishType(), FishType::Mermaid);
    EXPECT_EQ(fish[2]->FishType(), FishType::Fish_06);
    for (int i = 0; i < 3; ++i) {
        // Restored fish skip the flight and start in the state that a caught fish reaches on
        // landing.
        EXPECT_EQ(fish[i]->State(), FishState::Die);
        EXPECT_EQ(fish[i]->transform().parent(), Load()->GetTarget(i));
        EXPECT_EQ(fish[i]->gameObject().layer, engine::LayerMask::NameToLayer("Fish_Catch"));
        EXPECT_EQ(fish[i]->Zone(), nullptr);
    }
    EXPECT_FALSE(Load()->EnableUniqueFish());
    EXPECT_EQ(fish[2]->Price(), 27);  // the table price, with no zone
    // Saving gives back the same numbers in the same order, so a load survives a round trip.
    EXPECT_EQ(Load()->GetStageSaveData(), (std::vector<int>{0, 1000, 5}));
}

TEST_F(BoatTest, AStoredCatchIsCountedByItsZoneTheStageAndTheHudInOneStep) {
    ASSERT_TRUE(Start());
    FishZone* zone = CurStage()->GetFishZone(0);
    // The sea isn't cleared in this test, because the catch must come from a real zone whose count
    // can drop.
    const int remain = zone->RemainFishCount();
    // Stops on the very step that stores the fish, so the checks below see zone, stage and HUD as
    // that one step left them. Stepping further could hide a counter that lags behind.
    for (int i = 0; i < 400 && Load()->FishCount() == 0; ++i) Steps(1);
    ASSERT_EQ(Load()->FishCount(), 1);
    Fish* caught = Load()->LoadFishList()[0];
    EXPECT_EQ(caught->State(), FishState::Fly);
    EXPECT_EQ(zone->RemainFishCount(), remain - 1);
    EXPECT_EQ(CurStage()->FishingCount(), 1);
    EXPECT_EQ(caught->gameObject().layer, engine::LayerMask::NameToLayer("Fish_Catch"));
    EXPECT_EQ(Boat_()->FishingCount(), 0);
    ASSERT_NE(Hud()->GetUISpace()->Item_SpaceGauge(), nullptr);
    EXPECT_EQ(Hud()->GetUISpace()->Item_SpaceGauge()->txt_count->text, "1/5");
    for (int i = 0; i < 100 && caught->State() == FishState::Fly; ++i) Steps(1);
    EXPECT_EQ(caught->State(), FishState::Die);
    // A zero local position means the fish ended exactly on the slot it is parented to.
    EXPECT_EQ(caught->transform().localPosition(), engine::Vec::Zero);
}
