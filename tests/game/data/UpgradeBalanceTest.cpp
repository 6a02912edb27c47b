// Every level of every upgrade a player pays for changes the stat it sells.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/runtime/Engine.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/DataManager.h"
#include "game/sea/SeaModels.h"

class UpgradeBalanceTest : public ::testing::Test {
protected:
    // Each test gets reset services, a new engine and freshly loaded tables. The load must
    // complete inside the call, because the flag is tested right after it.
    void SetUp() override {
        ServiceSingletonRegistry::ResetAll();
        engine = std::make_unique<engine::Engine>();
        engine::Assets::SetRoot(std::string(REEL_SOURCE_DIR) + "/assets");
        bool complete = false;
        DataManager::instance()->Load([&complete] { complete = true; });
        ASSERT_TRUE(complete) << DataManager::instance()->LoadError();
    }
    void TearDown() override { engine.reset(); }
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(UpgradeBalanceTest, EveryPaidLevelRaisesItsStat) {
    const DataManager& data = *DataManager::instance();
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries()) {
        SCOPED_TRACE(std::string(name));
        const int max = data.GetUpgradeDataMaxLv(type);
        // Starts at 1, as each level is measured against the one below it.
        for (int lv = 1; lv <= max; ++lv) {
            const float before = data.GetUpgradeData(type, lv - 1)->Ability;
            const float after = data.GetUpgradeData(type, lv)->Ability;
            EXPECT_GT(after, before) << "level " << lv;
            // Counts are whole: a level must add at least one.
            if (type == UpgradeType::RodCount || type == UpgradeType::BoatCapacity ||
                type == UpgradeType::AquariumCapacity) {
                // A rise in the float is not enough for these: going from 2.6 to 3.4 passes the
                // check above, but both round to 3 and the player would get nothing.
                EXPECT_GT(engine::Mathf::RoundToInt(after), engine::Mathf::RoundToInt(before))
                    << "level " << lv;
            }
        }
    }
}

TEST_F(UpgradeBalanceTest, TheBiggestBoatHasRoomForEveryRodAndEveryCapacityLevel) {
    const DataManager& data = *DataManager::instance();
    // The stat at the highest level of an upgrade, rounded to a whole count.
    const auto top = [&](UpgradeType type) {
        return engine::Mathf::RoundToInt(data.GetUpgradeData(type, data.GetUpgradeDataMaxLv(type))->Ability);
    };
    // The two maxima are taken separately over all boats, so they need not come from the same one.
    int mounts = 0, slots = 0;
    for (const SeaModels::BoatLook& look : SeaModels::BoatLooks()) {
        mounts = std::max(mounts, look.rodPoints);
        // A boat's slots form a block: 2 columns, 3 rows and 2 layers hold 12 fish.
        slots = std::max(slots, look.slotColumns * look.slotRows * look.slotLayers);
    }
    EXPECT_GE(mounts, top(UpgradeType::RodCount));
    EXPECT_GE(slots, top(UpgradeType::BoatCapacity));
}
