// The calendar day, the day's missions and their counting, the notice badge, the play-time
// timer and the rewards.

#include <algorithm>

#include "engine/sdk/Sdk.h"
#include "game/data/DataManager.h"
#include "game/ui/UIGlobal.h"
#include "tests/game/missions/MissionFixture.h"

namespace {
// Counts the logged events whose id matches exactly, so a test can tell an event sent once from
// one sent twice or not at all.
int DesignEvents(const std::string& id) {
    int count = 0;
    for (const auto& row : engine::sdk::Sdk::Events().Rows())
        if (row.id == id) ++count;
    return count;
}
}  // namespace

TEST_F(MissionTest, TheDayAdvancesOncePerNewCalendarDateWhateverThePauseAndNeverBackwards) {
    struct Case {
        const char* name;
        // Each offset counts from the case's first date, not from the offset before it.
        std::vector<int> dayOffsets;  // dates on which missions refresh, after the first
        int advanced;
    };
    // The last two cases show that only a date later than the last one counted moves the day on.
    // Going back three days and returning to the starting date therefore adds nothing.
    const Case cases[] = {
        {"three consecutive dates", {1, 2, 3}, 3},
        {"a week's pause", {7}, 1},
        {"twice on one date", {1, 1}, 1},
        {"the clock set back a day", {-1}, 0},
        {"back, then forward to the old date", {-3, 0}, 0},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The date has to be set before StandOnDay, which stamps the day counter with whatever
        // date the clock shows at that moment.
        SetDate(2026, 3, 10);
        StandOnDay(4);
        // A claimed calendar day must survive every refresh, unlike the daily mission claims,
        // which the next test shows being cleared.
        User()->AddRewardDay(2);
        const DateTime base = now;
        for (int offset : c.dayOffsets) {
            // Built from `base` each time: {1, 2, 3} visits 11, 12 and 13 March. Adding to `now`
            // would visit 11, 13 and 16 March instead.
            now = base + std::chrono::hours(24 * offset);
            Missions()->RefreshMission();
        }
        // A week's pause counts as one step, from day 4 to day 5, not to day 11.
        EXPECT_EQ(User()->Day(), 4 + c.advanced);
        EXPECT_TRUE(User()->IsGetRewardDay(2));
    }
}

TEST_F(MissionTest, ADayAdvanceClearsTheCountsAndClaimsAndOpensTheMissionPopup) {
    ASSERT_TRUE(Start());
    StandOnDay(1);
    Missions()->AddMissionCount(ExplainType::Mission_CatchFish, 3);
    User()->SetDailyMissionReward(0, true);
    // Closed first, so that the popup found open below was opened by the new day.
    UIManager::instance()->SetPopup(PopupType::None);
    AdvanceDays(1);
    Missions()->RefreshMission();
    EXPECT_EQ(User()->Day(), 2);
    // Slot 0 holds another mission on day 2, two rewarded ads. The three catches left over from
    // day 1 would finish it at once if they were not cleared.
    EXPECT_EQ(User()->GetDailyMissionCount(0), 0);
    EXPECT_FALSE(User()->IsGetDailyMissionReward(0));
    EXPECT_TRUE(MissionPopup()->gameObject().activeSelf());
    // The order matters as well as the content, because counts and claims are stored by position
    // in this list.
    EXPECT_EQ(Missions()->MissionList(),
              (std::vector<ExplainType>{ExplainType::Mission_ViewRV, ExplainType::Mission_CatchFish,
                                        ExplainType::Mission_PlayTime}));
}

TEST_F(MissionTest, TheCalendarPageShowsFiveDaysAroundTodayLockedAboveIt) {
    struct Case {
        int day;
        std::vector<int> claimed;
        // The cases expect pages of five that start at 1, 6 and 11: day 7 lies on the page from 6
        // to 10, day 5 is the last of the first page, and day 0 shows the first page with
        // everything locked.
        int firstShown;
        std::vector<int> states;  // UnlockState of the five tiles: 1 claimable, -1 locked, 0 claimed
    };
    // In order: claims stay claimed from one case to the next.
    const Case cases[] = {
        {7, {}, 6, {1, 1, -1, -1, -1}},    {7, {6}, 6, {0, 1, -1, -1, -1}},
        {0, {}, 1, {-1, -1, -1, -1, -1}},  {5, {1, 2, 3}, 1, {0, 0, 0, 1, 1}},
        {11, {}, 11, {1, -1, -1, -1, -1}},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Day " << c.day);
        StandOnDay(c.day);
        for (int day : c.claimed) User()->AddRewardDay(day);
        // Opened after the claims are stored, so the tiles are filled from the final state.
        UIManager::instance()->SetPopup(PopupType::Mission);
        for (int i = 0; i < 5; ++i) {
            UIItem_DayMission* tile = MissionPopup()->dayItems[static_cast<size_t>(i)].Get();
            EXPECT_EQ(tile->Day(), c.firstShown + i);
            EXPECT_EQ(tile->UnlockState(), c.states[static_cast<size_t>(i)]) << "tile " << i;
            // The three marks exclude each other: for any state exactly one of these expectations
            // is true.
            EXPECT_EQ(tile->lockMark->activeSelf(), c.states[static_cast<size_t>(i)] == -1);
            EXPECT_EQ(tile->freeMark->activeSelf(), c.states[static_cast<size_t>(i)] == 1);
            EXPECT_EQ(tile->checkMark->activeSelf(), c.states[static_cast<size_t>(i)] == 0);
        }
        // Closed again so that the next case opens the popup anew with its own day.
        UIManager::instance()->SetPopup(PopupType::None);
    }
}

TEST_F(MissionTest, OnDayZeroTheNoticeCheckDoesNothingEvenWithAFinishedMission) {
    ASSERT_TRUE(Start());
    User()->SetDay(0);
    // Written straight to the save, past the mission manager, so that no badge check runs yet. 50
    // is far above day 1's goal of 3 for slot 0.
    User()->AddDailyMissionCount(0, 50);
    Hud()->ActiveMissionNotice(false);
    Missions()->MissionNoticeCheck();
    EXPECT_FALSE(NoticeShown());
    // The same count now lights the badge, which shows that day zero alone held it back before.
    User()->SetDay(1);
    Missions()->MissionNoticeCheck();
    EXPECT_TRUE(NoticeShown());
}

TEST_F(MissionTest, CountingOutsideTodaysTypesOrAfterTheClaimChangesNothing) {
    ASSERT_TRUE(Start());
    StandOnDay(1);
    Hud()->ActiveMissionNotice(false);
    Missions()->AddMissionCount(ExplainType::Mission_Shark, 1);
    // This type belongs to day 2, and 4 would pass its goal there; on day 1 it has no slot to
    // count in.
    Missions()->AddMissionCount(ExplainType::Mission_ViewRV, 4);
    for (int no = 0; no < 3; ++no) EXPECT_EQ(User()->GetDailyMissionCount(no), 0) << no;
    EXPECT_FALSE(NoticeShown());

    // Before the claim a count may pass the goal; the goal lights the badge.
    Missions()->AddMissionCount(ExplainType::Mission_CatchFish, 2);
    EXPECT_FALSE(NoticeShown());
    // 2 + 2 = 4 against a goal of 3: the surplus is kept and not cut down to the goal.
    Missions()->AddMissionCount(ExplainType::Mission_CatchFish, 2);
    EXPECT_EQ(User()->GetDailyMissionCount(0), 4);
    EXPECT_TRUE(NoticeShown());

    const int money = User()->Money();
    // Claimed without the popup, so both pointer arguments are null.
    Missions()->ClaimDailyMission(0, nullptr, ExplainType::Mission_CatchFish, nullptr);
    EXPECT_EQ(User()->Money(), money + 400);
    EXPECT_TRUE(User()->IsGetDailyMissionReward(0));
    EXPECT_EQ(DesignEvents("DailyMission:Day1:Mission_CatchFish"), 1);
    Missions()->AddMissionCount(ExplainType::Mission_CatchFish, 5);
    // Still 4 and not 9, as a claimed mission takes no more counts.
    EXPECT_EQ(User()->GetDailyMissionCount(0), 4);
}

TEST_F(MissionTest, ThePlayTimeTimerCountsSecondsAndStopsAtItsGoal) {
    ASSERT_TRUE(Start());
    StandOnDay(1);  // slot 1: 3 seconds of play
    EXPECT_TRUE(Missions()->IsRecursiveTimeMission());
    // A little over one second, so that the first tick has surely come and the second has not.
    Seconds(1.05f);
    EXPECT_EQ(User()->GetDailyMissionCount(1), 1);
    // About 6 s have passed in all, yet the count must stand at the goal of 3 and not at 6.
    Seconds(5.0f);
    EXPECT_EQ(User()->GetDailyMissionCount(1), 3);
    EXPECT_FALSE(Missions()->IsRecursiveTimeMission());
    // Refreshing on the same day does not start it again.
    Missions()->RefreshMission();
    Seconds(2.0f);
    EXPECT_EQ(User()->GetDailyMissionCount(1), 3);
    EXPECT_FALSE(Missions()->IsRecursiveTimeMission());
    // A new day's play-time mission (slot 2, 2 seconds) starts from zero.
    AdvanceDays(1);
    Missions()->RefreshMission();
    EXPECT_TRUE(Missions()->IsRecursiveTimeMission());
    Seconds(3.0f);
    // The new day has its play time in another slot, so the running timer has to count into slot 2
    // and not into the slot 1 of the day before.
    EXPECT_EQ(User()->GetDailyMissionCount(2), 2);
    EXPECT_FALSE(Missions()->IsRecursiveTimeMission());
}

TEST_F(MissionTest, ADayRewardPaysOnceAndAnOwnedBoatPaysItsSecondReward) {
    ASSERT_TRUE(Start());
    StandOnDay(7);
    const DayMissionData* day7 = DataManager::instance()->GetDayMissionData(7);
    ASSERT_NE(day7, nullptr);
    // The test only makes sense while day 7 gives a boat; a changed reward table stops it here.
    ASSERT_EQ(day7->RewardType, PriceType::Boat);
    struct Case {
        bool owned;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.owned ? "boat owned" : "boat new");
        session.reset();  // a fresh save for each case
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(Start());
        StandOnDay(7);
        // Fetched again because the row belonged to the data of the session that was just closed.
        day7 = DataManager::instance()->GetDayMissionData(7);
        // Added before the claim, since owning the boat is what turns the reward into the second
        // one.
        if (c.owned) User()->AddShopItem(ShopItemType::Ship, day7->RewardCount);
        const int gem = User()->Gem(), money = User()->Money();
        int successes = 0;
        // The same claim twice: the callback, the event and the payment must all happen for the
        // first call only.
        Missions()->Claim(7, nullptr, [&] { ++successes; });
        Missions()->Claim(7, nullptr, [&] { ++successes; });
        EXPECT_EQ(successes, 1);
        EXPECT_TRUE(User()->IsGetRewardDay(7));
        // Both cases expect one event, so the event log has to begin empty with each session.
        EXPECT_EQ(DesignEvents("DailyCheck:Day7"), 1);
        if (c.owned) {
            // The gems rise only if the table's second reward is gems; with another type they must
            // stay as they were.
            EXPECT_EQ(User()->Gem(), gem + (day7->RewardType2 == PriceType::Gem ? day7->RewardCount2 : 0));
            // An owned boat is not put into use by the claim, whereas a new one is selected at
            // once in the other branch.
            EXPECT_EQ(User()->GetSelectShopItem(ShopItemType::Ship), 0);
        } else {
            EXPECT_EQ(User()->Gem(), gem);
            EXPECT_EQ(User()->Money(), money);
            EXPECT_TRUE(User()->IsContainsShopItem(ShopItemType::Ship, day7->RewardCount));
            EXPECT_EQ(User()->GetSelectShopItem(ShopItemType::Ship), day7->RewardCount);
        }
    }
}

TEST_F(MissionTest, ClaimingATileInThePopupPaysWithFlyingIconsAndMarksItClaimed) {
    ASSERT_TRUE(Start());
    StandOnDay(1);
    // Reaches the goal of 3 before the popup opens, so slot 0 shows its claim mark in place of the
    // gauge while slot 1 still shows progress.
    Missions()->AddMissionCount(ExplainType::Mission_CatchFish, 3);
    UIManager::instance()->SetPopup(PopupType::Mission);
    UIItem_DayMission* day1 = MissionPopup()->dayItems[0].Get();
    UIItem_DailyMission* catchFish = MissionPopup()->dailyItems[0].Get();
    UIItem_DailyMission* playTime = MissionPopup()->dailyItems[1].Get();
    EXPECT_TRUE(catchFish->claimMark->activeSelf());
    EXPECT_FALSE(catchFish->gauge->activeSelf());
    EXPECT_TRUE(playTime->gauge->activeSelf());
    EXPECT_EQ(playTime->gaugeText->text, "0:00/0:03");  // play time reads on a clock

    const int money = User()->Money();
    day1->claimButton->Press();
    catchFish->claimButton->Press();
    // 300 comes from the reward of day 1 and 400 from the catch mission. The balance has both at
    // once, before any icon lands.
    EXPECT_EQ(User()->Money(), money + 300 + 400);
    EXPECT_TRUE(day1->checkMark->activeSelf());
    EXPECT_EQ(day1->UnlockState(), 0);
    EXPECT_TRUE(catchFish->claimedMark->activeSelf());
    EXPECT_FALSE(catchFish->claimButton->interactable);
    // The counter counts up when the coins land, not before.
    EXPECT_LT(UIManager::instance()->UIGlobal()->CurMoney(), User()->Money());
    // This wait serves two checks: the coins land and the shown amount catches up, and the
    // play-time mission gets its three seconds.
    Seconds(3.0f);
    EXPECT_EQ(UIManager::instance()->UIGlobal()->CurMoney(), User()->Money());
    // The open popup follows the play-time count live, up to its claim.
    EXPECT_TRUE(playTime->claimMark->activeSelf());
    EXPECT_FALSE(playTime->gauge->activeSelf());
}

TEST_F(MissionTest, AReadyDayIsPaidByItsClaimButtonOrByTappingTheCard) {
    struct Case {
        const char* name;
        // True presses claimBadge, which is the CLAIM button; false presses claimButton, which is
        // the card itself.
        bool byButton;
    };
    for (Case c : {Case{"the CLAIM button", true}, Case{"the card", false}}) {
        SCOPED_TRACE(c.name);
        session.reset();  // a fresh save for each case
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(Start());
        StandOnDay(1);
        UIManager::instance()->SetPopup(PopupType::Mission);
        UIItem_DayMission* day1 = MissionPopup()->dayItems[0].Get();
        UIItem_DayMission* day2 = MissionPopup()->dayItems[1].Get();
        ASSERT_NE(day1->claimBadge.Get(), nullptr);
        // Only the ready day shows its button, and scripts find it by name.
        EXPECT_TRUE(day1->claimBadge->gameObject().activeInHierarchy());
        EXPECT_EQ(day1->claimBadge->gameObject().name(), "DayMissionClaim1");
        // Day 2 is still locked on day 1, so its button stays hidden.
        EXPECT_FALSE(day2->claimBadge->gameObject().activeInHierarchy());
        const int money = User()->Money();
        (c.byButton ? day1->claimBadge.Get() : day1->claimButton.Get())->Press();
        EXPECT_EQ(User()->Money(), money + 300);
        EXPECT_TRUE(User()->IsGetRewardDay(1));
        EXPECT_TRUE(day1->checkMark->activeSelf());
        // The button goes away with the claim, whichever of the two was pressed.
        EXPECT_FALSE(day1->claimBadge->gameObject().activeInHierarchy());
    }
}
