#pragma once
// The aquarium economy service: the kept fish and the coins they earn, also while the game is closed.

#include <string_view>

#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"

class AquariumManager : public ServiceSingleton<AquariumManager> {
public:
    static constexpr std::string_view TypeName = "AquariumManager";

    // Puts the saved fish into the aquarium and produces the coins earned while closed.
    void Load(std::function<void()> complete) override;

    // (100 + the kept fish's ability percentages of that type) x 0.01; 1.0 with none.
    float GetFishAbility(FishAbilityType abilityType) const;
};
