/*
 * Spawns the fish of one zone and answers for their values from a shared fish record. Initialize
 * has to run first: it looks up the record, creates the fish as children of the zone and hands the
 * zone to each Fish component. CatchFish then lowers the remaining count and requests a save,
 * while the golden zone asks the current stage for power and price before using the record.
 */
#include "game/sea/FishZone.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Prefabs.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/sea/Fish.h"
#include "game/sea/Stage.h"

void FishZone::Initialize(int no) {
    Initialize(no, generateCount);
}

void FishZone::Initialize(int no, int fishCount) {
    fishZoneNo = no;
    fishData = DataManager::instance()->GetFishData(fishType);
    // Without a record nothing is spawned, and the power, price and time getters return 0 through
    // their own null checks.
    if (!fishData) {
        int stageNo = Session::IsInstance() ? Session::instance()->CurrentStageNo() : 0;
        engine::Log::Error("FishZone Initialize Error : " + std::to_string(stageNo) + "-" +
                           std::to_string(fishZoneNo) + "-" + EnumName(fishType) + " ");
        return;
    }
    const std::string path = "Prefabs/Fish/" + fishData->PrefabName;
    for (int i = 0; i < fishCount; ++i) {
        engine::GameObject* object = engine::Prefabs::Instantiate(path, &transform());
        if (!object) break;
        if (Fish* fish = object->GetComponent<Fish>()) fish->Initialize(this);
    }
    remainFishCount = fishCount;
}

void FishZone::CatchFish() {
    remainFishCount -= 1;
    if (Session::IsInstance()) Session::instance()->StageSave(false, false);
}

float FishZone::GetPower() const {
    return fishData ? fishData->Power : 0.0f;
}
int FishZone::GetPrice() const {
    return fishData ? fishData->Price : 0;
}

float FishZone::GetRandomMoveTime() const {
    return fishData ? engine::Random::Range(fishData->MoveTimeMin, fishData->MoveTimeMax) : 0.0f;
}

float FishZone::GetRandomIdleTime() const {
    return fishData ? engine::Random::Range(fishData->IdleTimeMin, fishData->IdleTimeMax) : 0.0f;
}

engine::Vector3 FishZone::GetRandomPosition() const {
    // The unit disc is scaled by the range: a point (0.6, -0.5) with range 5 becomes x 3, z -2.5.
    engine::Vector2 p = engine::Random::InsideUnitCircle();
    return {p.x * range, 0.0f, p.y * range};
}

float FishZone_GoldenFish::GetPower() const {
    // The cast yields null when the current stage is of another type, and the zone's own record
    // then decides.
    auto* stage = dynamic_cast<Stage_GoldenFish*>(Session::instance()->CurrentStage());
    return stage ? stage->GoldFishPower() : FishZone::GetPower();
}

int FishZone_GoldenFish::GetPrice() const {
    auto* stage = dynamic_cast<Stage_GoldenFish*>(Session::instance()->CurrentStage());
    return stage ? stage->GoldFishPrice() : FishZone::GetPrice();
}
