/*
 * Build adds the popup row to the context, creates the mission service in the scene and connects
 * it to two signals, through which progress and refresh requests reach it. A HUD slot callback has
 * the service re-check its notice badge. Three dump entries are passed as functions, each giving
 * null until the session has loaded and the user data exists.
 */
#include "game/missions/MissionsFeature.h"

#include "game/missions/MissionManager.h"
#include "game/missions/MissionStateDump.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/play/BuildContext.h"
#include "game/play/PlaySignals.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"

namespace MissionsFeature {

std::vector<PopupRow> Popups() {
    return {{PopupType::Mission, "UIPopup_Mission", AttachPopup<UIPopup_Mission>}};
}

void Build(BuildContext& context) {
    for (const PopupRow& row : Popups()) context.AddPopup(row);
    MissionManager* missions = MissionManager::CreateIn(context.scene);
    // The manager is handed over beside the callback and comes back as its first argument, so the
    // lambda captures nothing.
    context.signals.MissionProgress.Connect(
        *missions, [](MissionManager& m, ExplainType type, int count) { m.AddMissionCount(type, count); });
    context.signals.MissionsRefresh.Connect(*missions, [](MissionManager& m) { m.RefreshMission(); });
    context.AddHudSlot({"",
                        {},
                        [](engine::GameObject*) {
                            if (MissionManager::IsInstance())
                                MissionManager::instance()->MissionNoticeCheck();
                        },
                        {}});
    // The day and its missions, once the game has loaded.
    auto loaded = [] {
        // The order matters: IsInstance comes before instance(), and the dump functions below use
        // UserDataManager without testing for it again.
        return Session::IsInstance() && Session::instance()->IsLoadComplete() &&
               UserDataManager::IsInstance();
    };
    context.AddDump("Day", [loaded] {
        return loaded() ? nlohmann::ordered_json(UserDataManager::instance()->Day())
                        : nlohmann::ordered_json(nullptr);
    });
    context.AddDump("dailyMissions",
                    [loaded] { return loaded() ? MissionStateDump::DailyMissions() : nullptr; });
    context.AddDump("GetRewardDays",
                    [loaded] { return loaded() ? MissionStateDump::RewardDays() : nullptr; });
}

}  // namespace MissionsFeature
