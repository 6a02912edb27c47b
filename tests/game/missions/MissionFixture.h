#pragma once
// A started game whose wall clock the test sets, with a small mission table: day 1 asks
// for 3 catches, 3 seconds of play and 2 upgrades; day 2 for 2 rewarded ads, 5 catches and
// 2 seconds of play.

#include <chrono>

#include "game/missions/MissionManager.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/save/LocalClock.h"
#include "tests/game/sea/SeaFixture.h"

class MissionTest : public SeaTest {
protected:
    void SetUp() override {
        SeaTest::SetUp();
        now = LocalClock::FromLocal(2026, 3, 10, 12, 0, 0).value();
        LocalClock::SetNowSource([this] { return now; });
        WriteAsset(
            "Table/Table_DailyMission.csv",
            "MissionType,Goal,RewardType,Reward\n"
            "Mission_CatchFish,3,Money,400\nMission_PlayTime,3,Gem,5\nMission_UpgradeBoat,2,Money,500\n"
            "Mission_ViewRV,2,Gem,10\nMission_CatchFish,5,Money,100\nMission_PlayTime,2,Gem,1\n");
    }
    void TearDown() override {
        SeaTest::TearDown();
        LocalClock::SetNowSource({});
    }

    // Moves the wall clock to that local date at noon.
    void SetDate(int year, int month, int day) {
        now = LocalClock::FromLocal(year, month, day, 12, 0, 0).value();
    }
    void AdvanceDays(int days) { now += std::chrono::hours(24 * days); }

    MissionManager* Missions() const { return MissionManager::instance(); }
    UIPopup_Mission* MissionPopup() const { return UIManager::instance()->GetPopup<UIPopup_Mission>(); }
    bool NoticeShown() const { return Hud()->missionNotice->activeSelf(); }
    // The saved day counter at `day`, last advanced today, with nothing counted or claimed.
    void StandOnDay(int day) {
        User()->SetDay();
        User()->SetDay(day);
        User()->ClearDailyMissionCount();
        Missions()->RefreshMission();
    }

    DateTime now;
};
