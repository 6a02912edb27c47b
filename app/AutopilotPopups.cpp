// The autopilot and the popups: it reads one, then answers it; it claims the rewards that wait
// and the force-catch a star fish's gauge offers.

#include "app/Autopilot.h"

#include <algorithm>

#include "app/AutopilotCommon.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/missions/MissionManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/services/AnalyticsCatalog.h"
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
        popupTaps.clear();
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
    UIPopup* open = ui->OpenPopup();
    if (ui->CurrentPopup() == PopupType::GoldenStage && open) {
        engine::Log::Info(std::string("Autopilot ") + (acceptGolden ? "accepts" : "declines") +
                          " the golden stage");
        if (finger.TapNamed(open->transform(), acceptGolden ? "GoldenStageClaim" : "CloseButton"))
            return true;
        engine::Log::WriteOnce(engine::LogLevel::Warning, "autopilot-golden",
                               "Autopilot: the golden-stage popup lacks its buttons (said once)");
    }
    ClosePopup(open);
    return true;
}

void Autopilot::ClosePopup(UIPopup* open) {
    // Its own close (or back) button, as a player closes it; else the close button on top of
    // the screen (a popup whose button lives outside its own object).
    if (open && (finger.TapNamed(open->transform(), "CloseButton") ||
                 finger.TapNamed(open->transform(), "BackButton")))
        return;
    if (finger.TapNamed("CloseButton") || finger.TapNamed("BackButton")) return;
    UIManager* ui = UIManager::instance();
    engine::Log::WriteOnce(engine::LogLevel::Warning, "autopilot-close-" + EnumName(ui->CurrentPopup()),
                           "Autopilot: the popup " + EnumName(ui->CurrentPopup()) +
                               " has no close button to press; closed directly (said once)");
    ui->SetPopup(PopupType::None);
}

bool Autopilot::TapOnceInPopup(UIPopup& open, const std::string& name) {
    if (popupTaps[name]++ > 0) return false;
    return finger.TapNamed(open.transform(), name);
}

// One claim a frame: the calendar days first, then the day's missions. A claim shows its
// button only while it can be taken.
bool Autopilot::ClaimInMissionPopup() {
    UIPopup* open = UIManager::instance()->OpenPopup();
    if (!open) return false;
    const int firstDay = MissionManager::FirstDayOfPage(std::max(1, UserDataManager::instance()->Day()));
    for (int tile = 1; tile <= MissionManager::DaysPerPage; ++tile)
        if (TapOnceInPopup(*open, "DayMissionClaim" + std::to_string(tile))) {
            engine::Log::Info("Autopilot claims the reward of day " + std::to_string(firstDay + tile - 1));
            return true;
        }
    const auto* today = MissionManager::TodayDailyMissions();
    for (int no = 0; no < MissionManager::DailySlotCount; ++no)
        if (TapOnceInPopup(*open, "DailyMissionClaim" + std::to_string(no))) {
            engine::Log::Info(
                "Autopilot claims the mission " +
                (today ? EnumName((*today)[static_cast<size_t>(no)].MissionType) : std::to_string(no)));
            return true;
        }
    return false;
}

bool Autopilot::IsRewardWaiting() {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    // The popup shows the page of today's day: earlier pages are out of reach.
    for (int day = MissionManager::FirstDayOfPage(std::max(1, user->Day())); day <= user->Day(); ++day)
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
    // The button is looked for once a second: a look walks the whole screen.
    if (now - missionButtonLookedAt < 1.0f && now >= missionButtonLookedAt) return false;
    missionButtonLookedAt = now;
    if (!IsShownNamed("MissionButton")) return false;
    missionsOpenedAt = now;
    Release();
    finger.TapNamed("MissionButton");
    return true;
}

// The big gauge of a star fish offers to catch it at once for an ad.
bool Autopilot::ForceCatch(const Frame&) {
    const float now = engine::Time::time();
    if (now - forceCatchLookedAt < 1.0f) return false;  // a look a second is plenty
    forceCatchLookedAt = now;
    if (!IsShownNamed("ForceCatchButton")) return false;
    if (!ads.Accepts(Varnel::AdPlacement::UniqueFishCatch(), now)) return false;
    engine::Log::Info("Autopilot watches an ad to catch a star fish");
    finger.TapNamed("ForceCatchButton");
    return true;
}
