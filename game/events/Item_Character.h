#pragma once
// The castaway of a stage ("Prefabs/Item/Item_Character"): the rescue candidate drifting on
// a raft, with a tappable help marker over it. Driving into it opens the rescue popup once
// (its trigger is switched off then); the marker opens it again any number of times.

#include "game/items/Item.h"

class Tween;

class Item_Character : public Item {
public:
    // Template-set.
    engine::Handle<engine::Transform> charcterTransform;  // where the character stands (spelled so)
    engine::Handle<Tween> positionTween, rotationTween;   // the raft's drift

    // Places the candidate's figure on the raft, starts the drift and shows the marker.
    void Initialize(::ItemType type) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // Opens the rescue popup for this castaway.
    void OpenPopup();

    // The candidate's figure on the raft; null without one.
    engine::Component* CharacterModel() const { return character.Get(); }

private:
    engine::Handle<engine::Component> character;
};
