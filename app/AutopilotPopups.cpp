// The autopilot and the popups: it reads one, then answers it; it claims the rewards that wait
// and the force-catch a star fish's gauge offers.

#include "app/Autopilot.h"

#include <algorithm>

#include "app/AutopilotCommon.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/events/UIPopup_HelpCharacter.h"
#include "game/flow/GameManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/options/UIPopup_GoldenStage.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

using namespace AutopilotCommon;

namespace {

constexpr float kPopupReadSeconds = 1.0f;  // a player reads a popup before answering it
constexpr float kMissionRetrySeconds = 30.0f;
constexpr float kFirstRewardLook = 60.0f;  // game time before the rewards are first looked at

}  // namespace

// Popups and rewards

bool Autopilot::AnswerPopups(const Frame&) {
    UIManager* ui = UIManager::instance();
    if (ui->CurrentPopup() == PopupType::None) {
        popupSeenAt = -1.0f;
        return false;
    }
    Release();
    if (ui->CurrentPopup() == PopupType::HelpCharacter && AnswerRescue()) return true;
    const float now = engine::Time::time();
    if (popupSeenAt < 0.0f) popupSeenAt = now;
    if (now - popupSeenAt < kPopupReadSeconds) return true;  // a player reads it first
    if (ui->CurrentPopup() == PopupType::Mission && ClaimInMissionPopup()) return true;
    if (AnswerAdOffer()) return true;
    popupSeenAt = -1.0f;
    if (ui->CurrentPopup() == PopupType::GoldenStage) {
        if (auto* golden = ui->GetPopup<UIPopup_GoldenStage>(); golden && golden->IsWaitingForAnswer()) {
            engine::Log::Info(std::string("Autopilot ") + (acceptGolden ? "accepts" : "declines") +
                              " the golden stage");
            if (!PressNamed(golden->transform(), acceptGolden ? "GoldenStageClaim" : "CloseButton")) {
                engine::Log::WriteOnce(
                    engine::LogLevel::Warning, "autopilot-golden",
                    "Autopilot: the golden-stage popup lacks its buttons; answered directly "
                    "(said once)");
                if (acceptGolden)
                    golden->Claim();
                else
                    golden->Close();
            }
            return true;
        }
    }
    // Its own close (or back) button, as a player closes it.
    UIPopup* open = ui->OpenPopup();
    if (!open ||
        (!PressNamed(open->transform(), "CloseButton") && !PressNamed(open->transform(), "BackButton"))) {
        engine::Log::WriteOnce(engine::LogLevel::Warning, "autopilot-close-" + EnumName(ui->CurrentPopup()),
                               "Autopilot: the popup " + EnumName(ui->CurrentPopup()) +
                                   " has no close button to press; closed directly (said once)");
        ui->SetPopup(PopupType::None);
    }
    return true;
}

// One claim a frame: the calendar days first, then the day's missions.
bool Autopilot::ClaimInMissionPopup() {
    UIPopup_Mission* popup = UIManager::instance()->GetPopup<UIPopup_Mission>();
    if (!popup) return false;
    for (const auto& handle : popup->dayItems)
        if (UIItem_DayMission* day = handle.Get(); day && day->UnlockState() == 1 && day->claimButton.Get()) {
            engine::Log::Info("Autopilot claims the reward of day " + std::to_string(day->Day()));
            day->claimButton->Press();
            return day->UnlockState() != 1;  // a claim that did nothing is not tried again
        }
    for (const auto& handle : popup->dailyItems) {
        UIItem_DailyMission* mission = handle.Get();
        engine::Button* claim = mission ? mission->claimButton.Get() : nullptr;
        engine::GameObject* mark = mission ? mission->claimMark.Get() : nullptr;
        if (!claim || !claim->interactable || !mark || !mark->activeSelf()) continue;
        engine::Log::Info("Autopilot claims the mission " + EnumName(mission->MissionType()));
        claim->Press();
        return true;
    }
    return false;
}

bool Autopilot::IsRewardWaiting() {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    // The popup shows the page of today's day: earlier pages are out of reach.
    for (int day = UIPopup_Mission::FirstDayOfPage(std::max(1, user->Day())); day <= user->Day(); ++day)
        if (!user->IsGetRewardDay(day) && data->GetDayMissionData(day)) return true;
    const auto* today = MissionManager::TodayDailyMissions();
    if (!today) return false;
    for (int no = 0; no < MissionManager::DailySlotCount; ++no)
        if (!user->IsGetDailyMissionReward(no) && user->GetDailyMissionCount(no) >= (*today)[no].Goal)
            return true;
    return false;
}

bool Autopilot::ClaimRewards(const Frame& frame) {
    const float now = engine::Time::time();
    // Rewards are looked at between trips, once the boat has sold a load and the first
    // minute of play is over.
    if (!frame.stage || frame.player.InShop() || !hasSold || plan != Plan::Fish || now < kFirstRewardLook ||
        now - missionsOpenedAt < kMissionRetrySeconds)
        return false;
    if (!MissionManager::IsInstance() || !IsRewardWaiting()) return false;
    UIInGame* hud = UIManager::instance()->GetUI<UIInGame>();
    engine::Button* button = hud ? hud->MissionButton.Get() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    missionsOpenedAt = now;
    Release();
    button->Press();
    return true;
}

// The big gauge of a star fish offers to catch it at once for an ad.
bool Autopilot::ForceCatch(const Frame& frame) {
    const float now = engine::Time::time();
    if (now - forceCatchLookedAt < 1.0f) return false;  // a look a second is plenty
    forceCatchLookedAt = now;
    for (UIItem_FishingGaugeBig* gauge :
         frame.player.gameObject().scene().FindObjectsOfType<UIItem_FishingGaugeBig>()) {
        if (!gauge->isActiveAndEnabled() || !gauge->IsForceCatchShown()) continue;
        if (!ads.Accepts(Varnel::AdPlacement::UniqueFishCatch(), now)) return false;
        engine::Log::Info("Autopilot watches an ad to catch a star fish");
        gauge->forceCatchButton->Press();
        return true;
    }
    return false;
}
