#pragma once
// The base of every dock zone: a trigger on the zone's own object that reports the
// player's boat entering and leaving (the SeaPlayer found on the collider's object
// or one of its parents; anything else is ignored), and a switch that shows or hides the
// zone's marking and its trigger together. A hidden zone cannot be entered.

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

class SeaPlayer;

class Zone : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::GameObject> zone;  // the zone's visible marking

    // Overridable, in this order.
    virtual void OnEnter(SeaPlayer& player) { (void)player; }
    virtual void OnExit(SeaPlayer& player) { (void)player; }
    virtual void ActiveZone(bool active);

    bool IsZoneActive() const { return zoneActive; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    static SeaPlayer* FindPlayer(engine::Collider& other);
    // The trigger on the zone's own object.
    engine::Collider* Trigger() const { return gameObject().GetComponent<engine::Collider>(); }
    void ShowZone(bool show);

    bool zoneActive = true;  // written by ActiveZone
};
