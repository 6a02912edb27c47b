/*
 * Reads today's missions and the claimed calendar days out of the saved user data as JSON,
 * changing nothing.
 */
#include "game/missions/MissionStateDump.h"

#include "game/data/DataManager.h"
#include "game/missions/MissionManager.h"
#include "game/save/UserDataManager.h"

namespace MissionStateDump {

nlohmann::ordered_json DailyMissions() {
    const auto* today = MissionManager::TodayDailyMissions();
    // TodayDailyMissions also returns null without a UserDataManager, so the instance used below
    // exists.
    if (!today) return nullptr;
    UserDataManager* user = UserDataManager::instance();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int no = 0; no < MissionManager::DailySlotCount; ++no) {
        const DailyMissionData& row = (*today)[static_cast<size_t>(no)];
        list.push_back({{"MissionType", EnumName(row.MissionType)},
                        {"Goal", row.Goal},
                        {"count", user->GetDailyMissionCount(no)},
                        {"claimed", user->IsGetDailyMissionReward(no)}});
    }
    return list;
}

// The saved collection of days converts directly to JSON, so its stored order is kept.
nlohmann::ordered_json RewardDays() {
    if (!UserDataManager::IsInstance()) return nullptr;
    return UserDataManager::instance()->GetUserData().GetRewardDays;
}

}  // namespace MissionStateDump
