#pragma once
// The reward spots of a stage that are searched by watching a rewarded ad: the shark and the
// wrecked ship. Each carries a fixed reward (money or gems and an amount) and a tappable
// screen marker. Driving into the spot, or tapping its marker, opens the search popup; the
// drive opens it only once (the spot's trigger is switched off then), the marker any number
// of times. A watched ad pays the reward, counts the spot's daily mission and removes it.
//
// The two differ only in their popup, placement, mission, marker and analytics event.

#include <string>

#include "game/items/Item.h"
#include "game/ui/UIIndicator.h"

class Item_SearchSpot : public Item {
public:
    // Scene-set.
    PriceType rewardType = PriceType::Money;
    int rewardCount = 0;

    // At creation the spot initialises itself with its own type.
    void Start() override { Initialize(KindOf().type); }
    // Stores the type and shows the spot's marker.
    void Initialize(::ItemType type) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // Opens the spot's popup with its reward; switches the spot's trigger off.
    void OpenPopup();

protected:
    struct Kind {
        ::ItemType type;
        PopupType popup;
        std::string placement;
        ExplainType mission;
        IndicatorKind marker;
    };
    virtual Kind KindOf() const = 0;
    virtual std::string AnalyticsId(const std::string& stageText) const = 0;

private:
    void Success();
};

class Item_Shark : public Item_SearchSpot {
protected:
    Kind KindOf() const override;
    std::string AnalyticsId(const std::string& stageText) const override;
};

class Item_WreckedShip : public Item_SearchSpot {
protected:
    Kind KindOf() const override;
    std::string AnalyticsId(const std::string& stageText) const override;
};
