#pragma once
// The power-up offer panel of the sea screen: it slides up from the bottom edge (clear of
// the banner) when the boat drives into a sea item, and offers it for a rewarded ad, for
// its price, or for free. Items entered while one is offered wait in line and are offered
// in turn as the boat leaves the earlier ones; the exit button only slides the panel out,
// so an item is offered again only after the boat has left it and come back.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/Item.h"
#include "game/ui/Tween.h"

class UIPowerupItem : public engine::Component {
public:
    // Built by Install.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> explain;
    engine::Handle<engine::Button> exitButton, adsClaimButton, priceClaimButton, freeClaimButton;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Image> priceIcon;
    engine::Handle<TweenPosition> tween;              // forward slides in, reverse slides out
    engine::Vector3 endPosition{0.0f, 170.0f, 0.0f};  // height of the card's bottom over the screen's
    engine::Handle<engine::GameObject> adsClaim, priceClaim, freeClaim;

    // Builds the panel into the sea screen's power-up panel.
    static UIPowerupItem* Install(engine::GameObject& panel);
    // The sea screen's panel, or null.
    static UIPowerupItem* Find();

    void Initialize();
    void OnEnter(Item* enteredItem);
    void OnExit(Item* leftItem);
    // An item that goes away while it waits or is offered (its stage was replaced).
    void Forget(Item* goneItem);

    // The four buttons.
    void Exit();
    void AdsClaim();
    void PriceClaim();
    void FreeClaim();

    // Queries.
    bool IsShown() const { return gameObject().activeSelf(); }
    Item* OfferedItem() const { return item.Get(); }
    size_t WaitingCount() const { return enterItemList.size(); }

private:
    void Enter(Item* offered);
    void Claim(PriceType priceType, int price);
    void SlideOut();
    void PruneGone();
    float Raise() const;

    engine::Handle<Item> item;
    std::vector<engine::Handle<Item>> enterItemList;
};
