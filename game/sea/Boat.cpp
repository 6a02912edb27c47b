/*
 * Moves fish from the water into the load. The radar offers a fish, Catch binds it to an idle rod,
 * and the callback given to that rod ends in CatchAction, which either stores the fish or returns
 * it to the radar. Between those two moments the fish is held in catchingFishDictionary under the
 * rod's number and counted in fishingCount, so both must change together. Room checks add
 * fishingCount to the stored fish, so rods cannot promise more slots than the load has. Rods have
 * to be built before fishing starts, and catches must be ended before rods are destroyed.
 */
#include "game/sea/Boat.h"

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Haptics.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/Character.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/FishingRod.h"
#include "game/sea/PlayerController.h"
#include "game/sea/SeaLayers.h"
#include "game/sea/Stage.h"
#include "game/services/SoundManager.h"
#include "game/ui/Tween.h"  // CameraFollow holds a handle to its time-scale tween
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIManager.h"

namespace {
// Gives null both without a UI manager and without this screen, so callers test the result before
// use.
UIInGame* InGame() {
    return UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
}

// The player's setting can mute this, but with no user data manager the device still vibrates.
void Haptic(engine::sdk::HapticKind kind) {
    if (UserDataManager::IsInstance() && !UserDataManager::instance()->Haptic()) return;
    auto& haptics = engine::sdk::Haptics::Get();
    if (kind == engine::sdk::HapticKind::LightVibration)
        haptics.LightVibration();
    else
        haptics.MediumImpact();
}

void RefreshLoadGauge() {
    if (UIInGame* hud = InGame()) hud->GetUISpace()->SetGauge();
}
}  // namespace

FishingRod* Boat::Rod(int i) const {
    return i >= 0 && i < RodCount() ? rods[i].Get() : nullptr;
}

// An unknown rod number, an idle rod and a fish that has since been destroyed all give null.
Fish* Boat::CatchingFish(int rodNo) const {
    auto it = catchingFishDictionary.find(rodNo);
    return it == catchingFishDictionary.end() ? nullptr : it->second.Get();
}

bool Boat::LoadHasRoom() const {
    ::FishingLoad* l = load.Get();
    // Catches in progress already claim a slot: with a capacity of 12, 10 fish stored and 2 on the
    // rods, 12 < 12 fails and no further rod may start.
    return l && l->FishCount() + fishingCount < l->Capacity();
}

bool Boat::EnableFish() const {
    return EnableGetFish && LoadHasRoom();
}

// Rods and figure

void Boat::RefreshRodPower() {
    float power = Session::instance()->GetFishingPower();
    for (auto& handle : rods)
        if (FishingRod* rod = handle.Get()) rod->SetPower(power);
}

// Adds the rods that are absent and leaves existing ones alone, so it can only grow the set; a
// lower count removes nothing. With 2 rods and an upgrade value of 4, the loop creates numbers 2
// and 3. A negative rodNo means the rod saved in the user data.
void Boat::RefreshRodCount(int rodNo) {
    const UpgradeData* upgrade = DataManager::instance()->GetCurrentUpgradeData(UpgradeType::RodCount);
    const int count = upgrade ? engine::Mathf::RoundToInt(upgrade->Ability) : 1;
    if (rodNo < 0) rodNo = UserDataManager::instance()->RodNo();
    const ShopItemData* item = DataManager::instance()->GetShopItemData(ShopItemType::Rod, rodNo);
    if (!item) return;
    const std::string path = "Prefabs/Rod/" + item->PrefabName;
    // The rods' callback holds a handle instead of a raw this, so a call arriving after the boat
    // is destroyed does nothing.
    engine::Handle<Boat> self(this);
    for (int i = RodCount(); i < count; ++i) {
        // Stopping here, rather than skipping a number, keeps each rod's number equal to its index
        // in rods, which Rod() and the dictionary keys rely on.
        if (i >= static_cast<int>(rodpoints.size())) break;
        engine::GameObject* object = engine::Prefabs::Instantiate(path, rodpoints[i].Get());
        FishingRod* rod = object ? object->GetComponent<FishingRod>() : nullptr;
        if (!rod) break;
        rod->Initialize(i, Session::instance()->GetFishingPower(), [self](int no) {
            if (Boat* boat = self.Get()) boat->CatchAction(no);
        });
        rods.emplace_back(rod);
        catchingFishDictionary[i] = {};
    }
}

void Boat::EndCatches() {
    for (auto& handle : rods) {
        FishingRod* rod = handle.Get();
        // EnableCatch is true for an idle rod, which has nothing to give back.
        if (!rod || rod->EnableCatch()) continue;
        // The fish can be taken again.
        if (Fish* fish = rod->Target(); fish && radar.Get()) radar->ReturnCatchableFish(fish);
        rod->ReturnTarget();
    }
    // Entries and count are cleared together whatever the rods held, so the next catch starts from
    // a matching zero.
    for (auto& [rodNo, fish] : catchingFishDictionary) fish.Reset();
    fishingCount = 0;
}

// Catches end first because the fish are reached through the old rods. Clearing the list makes
// RodCount() zero, so RefreshRodCount rebuilds from rod 0 with the new prefab.
void Boat::RefreshRodSkin(int rodNo) {
    EndCatches();
    for (auto& handle : rods)
        if (FishingRod* rod = handle.Get()) gameObject().scene().Destroy(&rod->gameObject());
    rods.clear();
    catchingFishDictionary.clear();
    RefreshRodCount(rodNo);
}

void Boat::RefreshCharacter(int charNo) {
    if (charNo < 0) charNo = UserDataManager::instance()->CharacterSelectNo();
    if (charNo == curCharacterNo) return;
    if (engine::GameObject* old = character.Get()) gameObject().scene().Destroy(old);
    character.Reset();
    const CharacterData* data = DataManager::instance()->GetCharacterData(charNo);
    if (!data) return;
    engine::GameObject* figure =
        engine::Prefabs::Instantiate("Prefabs/Character/" + data->PrefabName, humanTransform.Get());
    if (!figure) return;
    character = figure;
    // Recorded once the figure exists, so after a failed load another call with the same number
    // tries again.
    curCharacterNo = charNo;
    if (Character* c = figure->GetComponent<Character>()) c->OnBoat();
}

// Fishing

void Boat::FixedUpdate() {
    ::FishingLoad* l = load.Get();
    if (l && l->EnableSave() && EnableGetFish && LoadHasRoom()) Catch();
}

void Boat::Catch() {
    BoatRadar* r = radar.Get();
    ::FishingLoad* l = load.Get();
    if (!r || !l) return;
    // Room is tested again for each rod because every catch started here raises fishingCount. With
    // capacity 10, 8 stored and 1 in progress, the first idle rod brings the total to 10 and the
    // remaining ones are passed over.
    for (auto& handle : rods) {
        FishingRod* rod = handle.Get();
        if (!rod || !rod->EnableCatch() || !r->EnableCatch() || !EnableGetFish) continue;
        if (!LoadHasRoom()) continue;
        Fish* fish = r->GetCatchableFish();
        if (!fish) continue;
        // A second unique fish is skipped; it comes back only by entering the range again.
        if (dynamic_cast<Fish_Unique*>(fish) && !l->EnableUniqueFish()) continue;
        rod->SetTarget(fish, fish->Power());
        catchingFishDictionary[rod->RodNo()] = fish;
        fishingCount += 1;
    }
}

void Boat::RunFish(Fish* fish) {
    engine::Handle<Fish> wanted(fish);
    for (auto& [rodNo, entry] : catchingFishDictionary) {
        // The Get() test keeps empty entries out, so an idle rod cannot match a null fish and
        // lower the count by mistake.
        if (!(entry == wanted) || !entry.Get()) continue;
        if (FishingRod* rod = Rod(rodNo)) rod->ReturnTarget();
        entry.Reset();
        fishingCount -= 1;
        return;
    }
}

// The raw generation is tested instead of Get(), so a fish destroyed during its catch still gives
// its count back. A second call finds the entry reset and leaves the count alone: 3 becomes 2,
// then stays 2.
void Boat::ReleaseRod(int rodNo) {
    auto it = catchingFishDictionary.find(rodNo);
    if (it == catchingFishDictionary.end()) return;
    // Only a rod that still counts as catching gives its count back.
    if (it->second.RawGeneration() != 0) fishingCount -= 1;
    it->second.Reset();
}

// The fish must already be a child of its slot, since the zero position is local. A unique fish
// takes the world rotation of the player's rotating transform; others align with the slot.
void Boat::Land(Fish* fish) {
    fish->transform().SetLocalPosition(engine::Vec::Zero);
    engine::Transform* rotate =
        PlayerController::IsInstance() ? PlayerController::instance()->Rotate() : nullptr;
    if (dynamic_cast<Fish_Unique*>(fish) && rotate)
        fish->transform().SetRotation(rotate->rotation());
    else
        fish->transform().SetLocalRotation(engine::Quat::Identity);
    fish->SetFishState(FishState::Die);
}

void Boat::CatchAction(int rodNo) {
    Fish* fish = CatchingFish(rodNo);
    BoatRadar* r = radar.Get();
    ::FishingLoad* l = load.Get();
    engine::Transform* slot = nullptr;
    // SaveFish stands last in the condition because it stores the fish and fills in slot; it must
    // not run when an earlier test fails.
    if (fish && l && l->EnableSave() && EnableGetFish && l->SaveFish(fish, slot, false)) {
        Session* game = Session::instance();
        fish->CatchFish();
        Haptic(engine::sdk::HapticKind::LightVibration);
        SeaLayers::SetLayerRecursively(fish->gameObject(), SeaLayers::FishCatch());
        // Read before the flight starts, so the splash and the pickup item appear where the fish
        // left the water.
        engine::Vector3 at = fish->transform().position();
        game->GenerateEffect(fish->WaterSplash(), engine::Vector3(at.x, -1.95f, at.z));
        SoundManager::Play(GameSound::Catch);
        SoundManager::Play(GameSound::Splash);
        engine::Handle<Fish> landing(fish);
        fish->SetFly(
            slot,
            [landing] {
                if (Fish* f = landing.Get()) Land(f);
            },
            true);
        RefreshLoadGauge();
        if (Stage* stage = game->CurrentStage()) stage->AddFishingCount();
        if (UIInGame* hud = InGame()) hud->GenerateFishGetItem(at, 1);
        if (CameraFollow::IsInstance()) CameraFollow::instance()->RefreshFishBackValue();
        game->Signals().MissionProgress.Raise(ExplainType::Mission_CatchFish, 1);
        // Tested after storing, so the alert comes with the very catch that filled the load.
        if (!l->EnableSave()) {
            Haptic(engine::sdk::HapticKind::MediumImpact);
            game->Signals().Alert.Raise(AlretType::NoSpace);
            PointAtSellZone();
        }
        ReleaseRod(rodNo);
        return;
    }
    // The fish could not be stored, so the radar may offer it again; if it was destroyed
    // meanwhile, just the rod's entry is released.
    if (fish && r) r->ReturnCatchableFish(fish);
    ReleaseRod(rodNo);
}

// Rebuilds the load from saved fish type numbers. Types without data or a usable prefab are
// skipped, and a fish the load refuses is destroyed so that it does not stay in the scene.
void Boat::SetStageSaveData(const std::vector<int>& fishData) {
    ::FishingLoad* l = load.Get();
    if (!l) return;
    for (int number : fishData) {
        const auto type = static_cast<FishType>(number);
        const FishData* data = DataManager::instance()->GetFishData(type);
        if (!data) continue;
        engine::GameObject* object =
            engine::Prefabs::Instantiate("Prefabs/Fish/" + data->PrefabName, nullptr);
        Fish* fish = object ? object->GetComponent<Fish>() : nullptr;
        if (!fish) continue;
        fish->Initialize(nullptr);
        fish->SetFishType(type);
        SeaLayers::SetLayerRecursively(*object, SeaLayers::FishCatch());
        engine::Transform* slot = nullptr;
        if (!l->SaveFish(fish, slot, true)) {
            gameObject().scene().Destroy(object);
            continue;
        }
        // Parenting comes before Land, which zeroes the position relative to the slot.
        fish->transform().SetParent(slot, false);
        Land(fish);
    }
    // Checked once after the loop, so restoring a full load raises one alert and not one per fish.
    if (!l->EnableSave()) {
        Session::instance()->Signals().Alert.Raise(AlretType::NoSpace);
        PointAtSellZone();
    }
    RefreshLoadGauge();
    if (CameraFollow::IsInstance()) CameraFollow::instance()->RefreshFishBackValue();
}

void Boat::PointAtSellZone() {
    // A full load early in the stage: show the way to the dock's sell zone.
    Stage* stage = Session::instance()->CurrentStage();
    // A ratio of 0.3 shows the indicator; from 0.5 on the player gets no pointer.
    if (!stage || stage->FishingRatio() >= 0.5f || !stage->Dock()) return;
    engine::GameObject* sell = stage->Dock()->Zone(DockZone::Sell);
    if (UIIndicator* layer = UIIndicator::Get(); layer && sell) layer->GenerateIndicator(&sell->transform());
}
