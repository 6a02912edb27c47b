/*
 * Filters trigger contacts down to those of a player and passes them to the virtual OnEnter and
 * OnExit, so subclasses supply only the reaction. A missing marking or trigger is skipped.
 */
#include "game/dock/Zone.h"
#include "game/sea/Sea.h"

void Zone::ActiveZone(bool active) {
    zoneActive = active;
    ShowZone(active);
    if (engine::Collider* trigger = Trigger()) trigger->SetEnabled(active);
}

void Zone::ShowZone(bool show) {
    if (engine::GameObject* marking = zone.Get()) marking->SetActive(show);
}

SeaPlayer* Zone::FindPlayer(engine::Collider& other) {
    return Sea::PlayerOf(other.gameObject());
}

void Zone::OnTriggerEnter(engine::Collider& other) {
    if (SeaPlayer* player = FindPlayer(other)) OnEnter(*player);
}

void Zone::OnTriggerExit(engine::Collider& other) {
    if (SeaPlayer* player = FindPlayer(other)) OnExit(*player);
}
