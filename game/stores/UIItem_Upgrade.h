#pragma once
// One row of the upgrade store: the stat's icon, its name with the next level in green,
// ten-level gauges of the level reached, and one buy button with four faces: the price
// in money, a rewarded ad (the level is priced in ads only, or the money is short), maxed,
// and locked (the tutorial's face for a price the player cannot pay yet). A level priced in
// ads with a coin price beside it shows the money face when the balance covers it.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"

class UIItem_Upgrade : public engine::Component {
public:
    static constexpr int LevelsPerGauge = 10;

    // Editor-set.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> explain;
    std::vector<engine::Handle<engine::Image>> gauges;  // fill images, ten levels each
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> money;
    engine::Handle<engine::GameObject> buyMoney, buyAds, buyMax, buyLocked;
    engine::Handle<engine::Text> lockedMoney;
    engine::Handle<engine::Text> change;   // what the next level changes, or why there is none
    engine::Handle<engine::Text> maxText;  // the maxed face's word

    // What the next level changes, as numbers ("Speed 4.0 -> 4.5"); empty for an unknown stat.
    static std::string ChangeText(::UpgradeType upgradeType, float now, float next);
    // True when the boat, not the table, ends this row (rods and capacity of a small boat).
    static bool IsHeldByBoat(::UpgradeType upgradeType);

    void Initialize();
    void OnEnter(UpgradeType upgradeType, std::shared_ptr<engine::Sprite> iconSprite,
                 ExplainType explainType);
    // The buy button's work.
    void Buy();

    ::UpgradeType UpgradeType() const { return upgradeType; }
    // The last level that changes something on the player's boat: the table's top level,
    // or for rods and capacity the one that fills the boat's rod mounts or fish slots
    // (a bigger boat takes more). The row reads as maxed there.
    static int UsefulMaxLv(::UpgradeType upgradeType);

private:
    ::UpgradeType upgradeType = ::UpgradeType::RodCount;
};
