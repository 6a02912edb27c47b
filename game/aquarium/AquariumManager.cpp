#include "game/aquarium/AquariumManager.h"

void AquariumManager::Load(std::function<void()> complete) {
    // The aquarium itself arrives with its own feature; until then nothing is kept.
    if (complete) complete();
}

float AquariumManager::GetFishAbility(FishAbilityType) const {
    return 1.0f;
}
