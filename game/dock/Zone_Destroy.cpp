/*
 * Destroys the whole fish even when only a child collider touches the trigger.
 */
#include "game/dock/Zone_Destroy.h"

#include "game/sea/Fish.h"

void Zone_Destroy::OnTriggerEnter(engine::Collider& other) {
    if (Fish* fish = other.gameObject().GetComponentInParent<Fish>())
        fish->gameObject().scene().Destroy(&fish->gameObject());
}
