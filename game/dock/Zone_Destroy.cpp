/*
 * Destroys an entering object that resolves to a fish, ignoring other colliders.
 */
#include "game/dock/Zone_Destroy.h"

#include "game/sea/SeaFish.h"

void Zone_Destroy::OnTriggerEnter(engine::Collider& other) {
    if (const SeaFish fish = SeaFish::Of(other.gameObject()))
        fish.gameObject().scene().Destroy(&fish.gameObject());
}
