#include "game/aquarium/AquariumStateDump.h"

#include <algorithm>
#include <cstdio>

#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"

namespace AquariumStateDump {

nlohmann::ordered_json Aquarium() {
    if (!Session::IsInstance() || !Session::instance()->IsLoadComplete() || !AquariumManager::IsInstance() ||
        !UserDataManager::IsInstance())
        return nullptr;
    AquariumManager* aquarium = AquariumManager::instance();
    UserDataManager* user = UserDataManager::instance();
    nlohmann::ordered_json dump;
    nlohmann::ordered_json fish = nlohmann::ordered_json::array();
    for (const AquariumFishData& entry : user->GetAquariumUserData().aquariumFishDatas)
        fish.push_back(
            {{"fishType", EnumName(static_cast<FishType>(entry.fishNo))}, {"fishLv", entry.fishLv}});
    dump["fish"] = fish;
    dump["FishCount"] = fish.size();
    dump["CurCoinCount"] = aquarium->CurCoinCount();
    dump["coins"] = user->GetAquariumCoins();
    dump["MaxCoinCount"] = aquarium->MaxCoinCount();
    dump["AquariumStackMoney"] = user->AquariumStackMoney();
    const LocalDateTime end = LocalClock::ToLocal(user->GetAutoCollectTime());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", end.year, end.month, end.day, end.hour,
                  end.min, end.sec);
    dump["AutoCollectEnd"] = text;
    // Never bought, or over: nothing left (the end time lies in the past).
    dump["AutoCollectSecondsLeft"] = std::max<int64_t>(0, aquarium->AutoCollectSecondsLeft());
    return dump;
}

}  // namespace AquariumStateDump
