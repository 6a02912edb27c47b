/*
 * Sets up a castaway on its raft and leads the player to the rescue popup by two ways, the
 * marker's callback and the trigger, which both end in OpenPopup. Initialize needs the user data
 * and the data table to be there already, and OnDestroy takes down the marker it shows.
 */
#include "game/events/Item_Character.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Prefabs.h"
#include "game/data/DataManager.h"
#include "game/events/SeaEventMarker.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaCharacter.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/Tween.h"
#include "game/ui/UIManager.h"

void Item_Character::Initialize(::ItemType type) {
    Item::Initialize(type);
    EconomyLedger::Met(SeaEvent::Castaway);
    const int rescueNo = UserDataManager::instance()->CharacterRescueNo();
    // Without a table row for this rescue number, or without a figure from the prefab, the raft
    // stays empty but still drifts and opens the popup.
    if (const CharacterData* data = DataManager::instance()->GetCharacterData(rescueNo)) {
        engine::Transform* stand = charcterTransform.Get() ? charcterTransform.Get() : &transform();
        if (engine::GameObject* figure =
                engine::Prefabs::Instantiate("Prefabs/Character/" + data->PrefabName, stand))
            character = SeaCharacter::FigureOn(*figure);
    }
    for (auto* tween : {positionTween.Get(), rotationTween.Get()})
        if (tween) tween->Play();
    // A handle, so a tap after the castaway is gone does nothing.
    engine::Handle<Item_Character> self(this);
    SeaEventMarker::Show(IndicatorKind::Help, transform(), [self] {
        if (Item_Character* castaway = self.Get()) castaway->OpenPopup();
    });
}

void Item_Character::OnTriggerEnter(engine::Collider& other) {
    if (!Sea::IsPlayer(other.gameObject())) return;
    OpenPopup();
    if (auto* trigger = gameObject().GetComponent<engine::Collider>()) trigger->SetEnabled(false);
}

void Item_Character::OpenPopup() {
    UIManager::instance()->SetPopup(PopupType::HelpCharacter, {&transform()});
}

void Item_Character::OnDestroy() {
    SeaEventMarker::Hide(IndicatorKind::Help, transform());
}
