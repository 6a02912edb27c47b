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
    // Where each coin lying in the tank is seen on screen (a finger taps it there): the
    // middle of its body, which stands a little above its pivot.
    nlohmann::ordered_json onScreen = nlohmann::ordered_json::array();
    if (const engine::Camera* camera = aquarium->aquariumCamera.Get())
        for (const FishCoin* coin : aquarium->Coins()) {
            if (!coin->IsPlaced()) continue;
            const engine::Vector3 point =
                camera->WorldToScreenPoint(coin->transform().position() + engine::Vector3(0, 0.4f, 0));
            if (point.z <= 0.0f) continue;  // behind the camera
            onScreen.push_back({{"id", coin->GetInstanceID()}, {"x", point.x}, {"y", point.y}});
        }
    dump["coinsOnScreen"] = onScreen;
    return dump;
}

}  // namespace AquariumStateDump
