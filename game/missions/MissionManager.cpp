/*
 * Counts progress on the daily missions and gives out the daily and the day rewards.
 * RefreshMission handles a change of day, fills missionList from today's rows and starts the
 * play-time ticker; AddMissionCount finds a mission type in that list. The index in the list is
 * also the slot number for the saved counts, the claimed flags and today's rows, so their order
 * must agree. Reaching a goal only shows the notice; the reward comes from the claim methods,
 * which save it together with its claimed flag.
 */
#include "game/missions/MissionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace {
constexpr float kClaimIconDelay = 0.01f;

void Grant(PriceType type, int count, engine::Transform* start) {
    // Other reward types are ignored here; a boat is handled by Claim itself. Only money is
    // entered in the ledger.
    if (type != PriceType::Money && type != PriceType::Gem) return;
    if (type == PriceType::Money) EconomyLedger::Earned(MoneySource::Missions, count);
    Session::instance()->GetResource(type, count, EffectType::UIFlyMoney, start, false, true,
                                     kClaimIconDelay);
}
}  // namespace

const std::array<DailyMissionData, 3>* MissionManager::TodayDailyMissions() {
    if (!DataManager::IsInstance() || !UserDataManager::IsInstance()) return nullptr;
    // The rows depend on the saved day count, so the result changes once RefreshMission has
    // advanced the day.
    return DataManager::instance()->GetDailyMissionDatas(UserDataManager::instance()->Day());
}

bool MissionManager::IsMissionPopupOpen() {
    if (!UIManager::IsInstance()) return false;
    UIPopup_Mission* popup = UIManager::instance()->GetPopup<UIPopup_Mission>();
    // The popup object can exist while hidden, so being found is not enough.
    return popup && popup->gameObject().activeInHierarchy();
}

void MissionManager::ShowNotice(bool active) {
    if (!UIManager::IsInstance()) return;
    if (UIInGame* hud = UIManager::instance()->GetUI<UIInGame>()) hud->ActiveMissionNotice(active);
}

void MissionManager::FillMissionList() {
    // Cleared first, so without data for today the list stays empty and no mission is counted.
    missionList.clear();
    if (const auto* today = TodayDailyMissions())
        for (const DailyMissionData& row : *today) missionList.push_back(row.MissionType);
}

void MissionManager::RefreshMission() {
    UserDataManager* user = UserDataManager::instance();
    // Dates, not elapsed hours: a clock set back to an earlier date neither advances the day
    // nor touches what was claimed.
    if (user->IsNewDay()) {
        // The date, the day count and the fresh missions in one write: a day is never lost.
        UserDataManager::Transaction together(*user);
        // The day count has not been raised yet, hence the + 1 in the text.
        engine::Log::Info("New day: Day " + std::to_string(user->Day() + 1));
        // Two overloads: without an argument it stores the date, with one it stores the day count.
        user->SetDay();
        user->SetDay(user->Day() + 1);
        user->ClearDailyMissionCount();
        UIManager::instance()->SetPopup(PopupType::Mission);
    }
    // Has to follow the day change, or the list would hold the missions of the day before.
    FillMissionList();
    // Only one ticker may run. Without this test each further refresh would start another, and
    // play time would count several seconds per second.
    if (recursiveTimeMission) return;
    const auto it = std::find(missionList.begin(), missionList.end(), ExplainType::Mission_PlayTime);
    if (it == missionList.end()) return;
    const int no = static_cast<int>(it - missionList.begin());
    const int goal = (*TodayDailyMissions())[static_cast<size_t>(no)].Goal;
    if (user->GetDailyMissionCount(no) < goal) RecursiveTimeMission(no, goal);
}

// Each tick schedules the next one until the goal is met. With a goal of 60 and 57 counted, three
// more ticks follow, and the last clears the flag so that a later refresh can start a new chain.
void MissionManager::RecursiveTimeMission(int no, int goal) {
    recursiveTimeMission = true;
    engine::Handle<MissionManager> self(this);
    Session::instance()->Delay(1.0f, [self, no, goal] {
        MissionManager* missions = self.Get();
        if (!missions) return;
        // Counted before the goal is tested, so the second that reaches the goal is also the last.
        missions->AddMissionCount(ExplainType::Mission_PlayTime, 1);
        if (UserDataManager::instance()->GetDailyMissionCount(no) < goal)
            missions->RecursiveTimeMission(no, goal);
        else
            missions->recursiveTimeMission = false;
    });
}

void MissionManager::AddMissionCount(ExplainType explainType, int count) {
    // Progress can arrive before the first RefreshMission, so the list is filled on demand.
    if (missionList.empty()) FillMissionList();
    const auto it = std::find(missionList.begin(), missionList.end(), explainType);
    if (it == missionList.end()) return;
    const int no = static_cast<int>(it - missionList.begin());
    UserDataManager* user = UserDataManager::instance();
    // Counting ends at the claim; before it a count may pass the goal.
    if (user->IsGetDailyMissionReward(no)) return;
    user->AddDailyMissionCount(no, count);
    const int goal = (*TodayDailyMissions())[static_cast<size_t>(no)].Goal;
    // Holds for every count at or above the goal, so further progress shows the notice again until
    // the reward is claimed.
    if (user->GetDailyMissionCount(no) >= goal) ShowNotice(true);
    // Only these four types redraw an open popup; the others change the saved count and leave the
    // popup as it is.
    const bool shownLive =
        explainType == ExplainType::Mission_CatchFish || explainType == ExplainType::Mission_AquariumGold ||
        explainType == ExplainType::Mission_ViewRV || explainType == ExplainType::Mission_PlayTime;
    if (shownLive && IsMissionPopupOpen())
        if (UIPopup_Mission* popup = UIManager::instance()->GetPopup<UIPopup_Mission>())
            popup->RefreshDailyMission(no, goal);
}

void MissionManager::MissionNoticeCheck() {
    UserDataManager* user = UserDataManager::instance();
    if (user->Day() <= 0) return;
    const auto* today = TodayDailyMissions();
    if (!today) return;
    // One finished, unclaimed mission is enough for the notice. This only turns it on; it does not
    // hide it when none is left.
    for (int no = 0; no < DailySlotCount; ++no)
        if (user->GetDailyMissionCount(no) >= (*today)[static_cast<size_t>(no)].Goal &&
            !user->IsGetDailyMissionReward(no))
            ShowNotice(true);
}

void MissionManager::Claim(int day, engine::Transform* start, const std::function<void()>& success) {
    UserDataManager* user = UserDataManager::instance();
    // A day already claimed ends here, so a repeated call gives nothing.
    if (user->IsGetRewardDay(day)) return;
    const DayMissionData* data = DataManager::instance()->GetDayMissionData(day);
    if (!data) return;
    UserDataManager::Transaction together(*user);  // the reward and its claimed flag
    engine::Log::Info("Day reward " + std::to_string(day) + " claimed");
    if (data->RewardType == PriceType::Boat) {
        // For a boat, RewardCount is the ship's shop item number and not an amount. A player who
        // already owns that ship gets the second reward instead.
        if (!user->IsContainsShopItem(ShopItemType::Ship, data->RewardCount)) {
            user->AddShopItem(ShopItemType::Ship, data->RewardCount);
            user->SetSelectShopItem(ShopItemType::Ship, data->RewardCount);
            // Comes after the selection, so the boat at sea is refreshed with the new ship chosen.
            Sea::RefreshPlayerBoat();
        } else {
            Grant(data->RewardType2, data->RewardCount2, start);
        }
    } else {
        Grant(data->RewardType, data->RewardCount, start);
    }
    user->AddRewardDay(day);
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::DailyCheckId(day));
    // Runs while the transaction is still open, as that lasts to the end of the method.
    if (success) success();
}

void MissionManager::ClaimDailyMission(int no, engine::Transform* start, ExplainType missionType,
                                       const std::function<void()>& success) {
    const auto* today = TodayDailyMissions();
    // Without rows for today, or with a slot outside the daily range, nothing is granted or
    // flagged.
    if (!today || no < 0 || no >= DailySlotCount) return;
    const DailyMissionData& row = (*today)[static_cast<size_t>(no)];
    UserDataManager* user = UserDataManager::instance();
    UserDataManager::Transaction together(*user);  // the reward and its claimed flag
    engine::Log::Info("Daily mission " + std::to_string(no) + " claimed");
    Grant(row.RewardType, row.RewardCount, start);
    user->SetDailyMissionReward(no, true);
    // missionType is used only for this event; the reward comes from the row of slot no.
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::DailyMissionId(user->Day(), missionType));
    if (success) success();
}
