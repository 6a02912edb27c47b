// A call to a feature that is not in the game says so once and counts, never silently
// does nothing; a present owner is reached directly.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/Feature.h"
#include "game/core/ServiceSingleton.h"

namespace {

class OwnerService : public ServiceSingleton<OwnerService> {
public:
    static constexpr std::string_view TypeName = "OwnerService";
};

class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSingletonRegistry::ResetAll();
        engine::Log::ClearLines();
    }
    void TearDown() override { ServiceSingletonRegistry::ResetAll(); }
    static long LinesWith(std::string_view fragment) {
        const auto& lines = engine::Log::Lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    }
    engine::Engine engine;
};

}  // namespace

TEST_F(FeatureTest, ACallToAnAbsentFeatureLogsExactlyOnceAndCountsEveryCall) {
    for (int i = 0; i < 5; ++i)
        Feature::Absent("Missions", "AddMissionCount", "Mission_CatchFish, " + std::to_string(i));
    EXPECT_EQ(LinesWith("Missions is not in the game: AddMissionCount"), 1);
    EXPECT_TRUE(engine::Log::Contains("AddMissionCount(Mission_CatchFish, 0)"));  // the first call's values
    EXPECT_EQ(Feature::AbsentCalls("Missions", "AddMissionCount"), 5);
    // Another call of the same feature is its own report.
    Feature::Absent("Missions", "RefreshMission");
    EXPECT_EQ(LinesWith("Missions is not in the game"), 2);
    EXPECT_EQ(Feature::AbsentCalls("Missions", "RefreshMission"), 1);
}

TEST_F(FeatureTest, AnAbsentOwnerIsReportedOnceAndNotCreated) {
    EXPECT_EQ(Feature::Owner<OwnerService>("Refresh"), nullptr);
    EXPECT_EQ(Feature::Owner<OwnerService>("Refresh"), nullptr);
    EXPECT_FALSE(OwnerService::IsInstance());
    EXPECT_EQ(LinesWith("OwnerService is not in the game: Refresh()"), 1);
    EXPECT_EQ(Feature::AbsentCalls("OwnerService", "Refresh"), 2);

    OwnerService* owner = OwnerService::instance();
    EXPECT_EQ(Feature::Owner<OwnerService>("Refresh"), owner);
    EXPECT_EQ(Feature::AbsentCalls("OwnerService", "Refresh"), 2);
}
