#pragma once
// The base of every sea item the boat can drive into: the power-up box, and the other sea
// events. The offer panel (UIPowerupItem) offers an item through the two questions below,
// so an item with its own price or its own pay-out needs no change to the panel.

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

class Item : public engine::Component {
public:
    // The physics layer of sea-item triggers: only the player's boat reaches them.
    static constexpr int Layer = 19;  // clear of the sea's and the aquarium's layers

    // What the offer panel shows for this item: only the free claim, or the ad claim and
    // the paid claim at this price.
    struct OfferTerms {
        bool free = false;
        ::PriceType priceType = ::PriceType::Gem;
        int price = 0;
    };

    ::ItemType ItemType() const { return itemType; }
    virtual void Initialize(::ItemType type) { itemType = type; }

    // Asked by the offer panel when it shows the item and when the paid claim is pressed.
    virtual OfferTerms GetOfferTerms() const { return {}; }
    // The player took the offer (after it was paid for): what the item gives.
    virtual void OnClaim() {}

private:
    ::ItemType itemType = ::ItemType::CapacityInfinity;
};
