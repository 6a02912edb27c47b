/*
 * Turns collider events into player events: both trigger callbacks go through FindPlayer and call
 * OnEnter or OnExit only when it finds a PlayerController. A missing marking or trigger is skipped
 * when the zone is switched.
 */
#include "game/dock/Zone.h"

#include "game/sea/PlayerController.h"

void Zone::ActiveZone(bool active) {
    zoneActive = active;
    ShowZone(active);
    if (engine::Collider* trigger = Trigger()) trigger->SetEnabled(active);
}

void Zone::ShowZone(bool show) {
    if (engine::GameObject* marking = zone.Get()) marking->SetActive(show);
}

PlayerController* Zone::FindPlayer(engine::Collider& other) {
    return other.gameObject().GetComponentInParent<PlayerController>();
}

void Zone::OnTriggerEnter(engine::Collider& other) {
    if (PlayerController* player = FindPlayer(other)) OnEnter(*player);
}

void Zone::OnTriggerExit(engine::Collider& other) {
    if (PlayerController* player = FindPlayer(other)) OnExit(*player);
}
