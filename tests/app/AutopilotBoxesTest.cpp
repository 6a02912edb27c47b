// The autopilot at a paid power-up box: it pays for the boost when the boost pays for itself.

#include "app/Autopilot.h"
#include "game/services/EconomyLedger.h"
#include "tests/game/items/ItemsFixture.h"

class AutopilotBoxesTest : public ItemsTest {
protected:
    template <class Done>
    bool Fly(Autopilot& pilot, Done done, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end && !done()) {
            pilot.Step();
            session->engine.RunFrame();
        }
        return done();
    }
};

TEST_F(AutopilotBoxesTest, AnUnlimitedHoldIsBoughtWithGemsOnlyWhileTheZonesHaveMoreFishThanRoom) {
    for (bool fishLeft : {true, false}) {
        SCOPED_TRACE(fishLeft ? "fish left" : "no fish within reach");
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(Start());
        User()->SetStageNo(1);
        User()->SetTutorial(true);
        Items()->itemRvDatas = {Record(ItemType::CapacityInfinity, 2.0f, 1, 60, PriceType::Gem, 10)};
        if (!fishLeft) ClearSea();
        Seconds(2.0f);
        // A boat that earns well (a minute of its sales is worth far more than ten gems) and
        // whose hold has room for one more fish.
        EconomyLedger::Earned(MoneySource::Dock, 100000);
        User()->SetGem(50);
        Boat_()->SetStageSaveData(
            std::vector<int>(static_cast<size_t>(Load()->Capacity() - 1), ToInt(FishType::Fish_01)));
        BoxUnderBoat(ItemType::CapacityInfinity);
        ASSERT_TRUE(Panel()->IsShown());
        Autopilot pilot;
        pilot.SetWatchAds(false);
        Fly(
            pilot, [&] { return !Panel()->IsShown(); }, 3.0f);
        EXPECT_EQ(Game()->IsRegistItem(ItemType::CapacityInfinity), fishLeft);
        EXPECT_EQ(User()->Gem(), fishLeft ? 40 : 50);
        EXPECT_EQ(pilot.BoxesTaken(), fishLeft ? 1 : 0);
        EXPECT_FALSE(Panel()->IsShown()) << "taken, or left with the exit button";
    }
}
