#pragma once
// The HUD countdowns of the running abilities, one entry per timed ability ("MM:SS"),
// stacked down the right edge under the aquarium button; the newest started is listed last.

#include <array>
#include <string>

#include "engine/ui/Text.h"
#include "game/core/Enums.h"

class UIRewardTimeController : public engine::Component {
public:
    static constexpr int TimedAbilityCount = 4;  // the ItemType values 0 to 3
    static constexpr float EntryHeight = 64.0f;

    // Built by Install; element i for the ItemType of value i.
    std::array<engine::Handle<engine::GameObject>, TimedAbilityCount> itemTimes;
    std::array<engine::Handle<engine::Text>, TimedAbilityCount> itemTimeTexts;

    // Builds the countdowns into the sea screen's panel.
    static UIRewardTimeController* Install(engine::GameObject& panel);
    // The sea screen's countdowns, or null.
    static UIRewardTimeController* Find();
    // "{minutes:D2}:{seconds:D2}": 65 reads 01:05.
    static std::string TimeText(int seconds);

    void Initialize();
    void Active(ItemType itemType, bool active);
    void RefreshTime(ItemType itemType, int seconds);

    // Queries.
    bool IsShown(ItemType itemType) const;
    std::string ShownTime(ItemType itemType) const;

    // Shown entries stand one under the other in their order among the panel's children.
    void LateUpdate() override;
};
