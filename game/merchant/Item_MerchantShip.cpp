// Sections: the ship - the state machine - the sale at sea - paying and leaving.

#include "game/merchant/Item_MerchantShip.h"
#include "game/sea/Sea.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Haptics.h"
#include "game/core/Feature.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Sell.h"
#include "game/items/UIPowerupItem.h"
#include "game/merchant/Item_MerchantShip_Control.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/SeaCamera.h"
#include "game/sea/SeaFish.h"
#include "game/services/EconomyLedger.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIManager.h"

namespace {
// The player's load is fetched anew on each call rather than stored, so every caller tests it for
// null before using it.
FishHold* PlayerLoad() {
    return Sea::PlayerLoad();
}
bool IsPlayer(engine::Collider& other) {
    return Sea::IsPlayer(other.gameObject());
}
}  // namespace

// The ship

void Item_MerchantShip::Start() {
    Initialize(::ItemType::MerchantShip);
    // A ship that is already set is kept, so the spot never starts with two.
    if (!merchantship.Get()) GenerateShip();
}

// Runs from Start and again from the timer in WaitDeparture. The ship becomes a child of the spot,
// and merchantship moves on to the new one while an earlier ship may still be sailing. If the
// template yields no ship control, the failure is reported and merchantship stays as it was.
void Item_MerchantShip::GenerateShip() {
    engine::GameObject* ship = engine::Prefabs::Instantiate(merchantShip, &transform());
    auto* control = ship ? ship->GetComponent<Item_MerchantShip_Control>() : nullptr;
    if (!control) {
        Feature::Absent("MerchantShip", "GenerateShip", merchantShip);
        return;
    }
    merchantship = control;
    control->Initialize();
}

Item_MerchantShip_Control* Item_MerchantShip::Ship() const {
    return merchantship.Get();
}

bool Item_MerchantShip::IsDeparturePending() const {
    // The handle keeps its value after the delay has run, so the scheduler has to confirm that the
    // routine is still running.
    return departureRoutine && gameObject().scene().Routines().IsRunning(departureRoutine);
}

// The state machine

void Item_MerchantShip::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Only the two Exit states react, so a second enter without an exit in between changes
    // nothing.
    switch (state) {
        case State::InactiveExit:
            state = State::InactiveEnter;
            Offer(true);
            break;
        case State::ActiveExit:
            // The state is set before the call because SellFish reads it to decide between
            // starting and stopping.
            state = State::ActiveEnter;
            SellFish();
            break;
        default:
            break;
    }
}

void Item_MerchantShip::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    switch (state) {
        case State::InactiveEnter:
            state = State::InactiveExit;
            Offer(false);
            break;
        case State::ActiveEnter:
            state = State::ActiveExit;
            // With the state at ActiveExit this call takes the stopping branch: it pays what can
            // be paid, ends the sale and frees the boat.
            SellFish();
            break;
        default:
            break;
    }
}

void Item_MerchantShip::Update() {
    // Retries every frame while the boat is alongside. SellFish turns the call down until a ship
    // is moored, so a boat waiting for the next ship starts selling as soon as that one is in
    // Wait.
    if (state != State::ActiveEnter) return;
    FishHold* load = PlayerLoad();
    if (load && load->FishCount() > 0 && !load->IsSelling()) SellFish();
}

// Moves to the bought state that matches where the boat is now. If the boat left before the claim
// came through, the spot becomes ActiveExit and the sale starts on the next entry; if it is still
// alongside, SellFish starts it at once.
void Item_MerchantShip::ActiveMerchantShip() {
    if (state == State::InactiveExit) state = State::ActiveExit;
    if (state == State::InactiveEnter) state = State::ActiveEnter;
    Session::instance()->Signals().MissionProgress.Raise(ExplainType::Mission_MerchantShip, 1);
    SellFish();
}

Item::OfferTerms Item_MerchantShip::GetOfferTerms() const {
    OfferTerms terms;
    // A price of zero or less is free whatever the price type says, and the Free type is free
    // whatever the count says, such as the default 20.
    terms.free = priceType == ::PriceType::Free || priceCount <= 0;
    terms.priceType = priceType;
    terms.price = priceCount;
    return terms;
}

void Item_MerchantShip::Offer(bool enter) {
    // The HUD's offer panel presents the service and answers through OnClaim once paid.
    UIPowerupItem* panel = UIPowerupItem::Find();
    if (!panel) {
        Feature::Absent("UIPowerupItem", enter ? "OnEnter" : "OnExit", EnumName(ItemType()));
        return;
    }
    if (enter)
        panel->OnEnter(this);
    else
        panel->OnExit(this);
}

void Item_MerchantShip::OnDestroy() {
    // A spot that goes with its stage takes its offer along.
    if (UIPowerupItem* panel = UIPowerupItem::Find()) panel->Forget(this);
}

// The sale at sea

void Item_MerchantShip::SellFish() {
    // The state alone decides what happens: ActiveExit pays and stops, ActiveEnter starts a sale
    // if nothing stands in the way, and the two unbought states return without effect.
    SeaPlayer* player = Sea::Player();
    FishHold* load = PlayerLoad();
    if (state == State::ActiveExit) {
        // With fish still in the air this returns without paying; the last landing in Arrive then
        // pays for them.
        GenerateMoney();
        if (load) load->SellFish(false, nullptr, nullptr, false, SellInterval);
        // Only the hold this spot took is released: another zone's stays.
        if (player && player->InShop() == this) player->SetInShop(nullptr);
        return;
    }
    Item_MerchantShip_Control* ship = merchantship.Get();
    if (state != State::ActiveEnter || !player || !load || !ship) return;
    // Another zone's hold stays; this spot's own (an earlier sale here) goes on.
    if (player->InShop() && player->InShop() != this) return;
    // A ship that has departed buys nothing more, and a sale already running must not be started a
    // second time.
    if (ship->ShipState() != Item_MerchantShip_Control::State::Wait || load->IsSelling()) return;
    player->SetInShop(this);
    // The callbacks can outlive the spot, so they hold a handle and do nothing once it is gone.
    engine::Handle<Item_MerchantShip> self(this);
    load->SellFish(
        true,
        [self](Fish* fish, FishHold::StartCallback start) {
            if (Item_MerchantShip* spot = self.Get(); spot && fish) spot->HandOver(*fish, start);
        },
        [self](Fish* fish) {
            if (Item_MerchantShip* spot = self.Get(); spot && fish) spot->Arrive(*fish);
        },
        false, SellInterval);
    SeaStage* stage = Sea::CurrentStage();
    ::ShopArea* dock = ShopArea::Of(stage);
    if (engine::GameObject* sell = dock ? dock->Zone(DockZone::Sell) : nullptr)
        if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnIndicator(&sell->transform());
}

void Item_MerchantShip::HandOver(Fish& handedOver, const std::function<void(engine::Transform*)>& start) {
    const SeaFish fish(&handedOver);
    // The count and the value go up together at take-off, and GenerateMoney holds the payment
    // until the count is back at zero. With fish worth 10, 20 and 30, two landed and one flying
    // leave a count of 1 and 60 unpaid; the third landing pays for all 60.
    flyFishCount += 1;
    getMoney += fish.Price();
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    if (hud && hud->GetUISpace()) hud->GetUISpace()->SetGauge();
    if (UserDataManager::instance()->Haptic()) engine::sdk::Haptics::Get().VibratePulse();
    SeaCamera::RefreshFishBackValue();
    Sea::KeepCaughtFishType(fish.FishType());
    Item_MerchantShip_Control* ship = merchantship.Get();
    FishHold* hold = ship ? ship->FishingLoad() : nullptr;
    // The fish leaves the boat for the ship: it flies in world space from here on.
    fish.transform().SetParent(ship ? &ship->transform() : &transform(), true);
    // SaveFish fills in the slot. A fish without one, because the hold refused it, flies to the
    // overflow point instead, and without a ship the flight gets a null target.
    engine::Transform* slot = nullptr;
    if (hold && hold->SaveFish(&handedOver, slot, false) && slot)
        start(slot);
    else
        start(ship ? ship->InfinitySell() : nullptr);
}

void Item_MerchantShip::Arrive(Fish& arrived) {
    const SeaFish fish(&arrived);
    Item_MerchantShip_Control* ship = merchantship.Get();
    // Parenting with a zero local offset fixes the fish to its slot, so it sails away with the
    // ship.
    if (engine::Transform* destination = fish.FlyTarget()) {
        fish.transform().SetParent(destination, false);
        fish.transform().SetLocalPosition(engine::Vec::Zero);
    }
    // A unique fish takes the ship's heading; the others take the tilt of the slot they lie in.
    if (fish.IsUnique() && ship)
        fish.transform().SetRotation(ship->transform().rotation());
    else
        fish.transform().SetLocalRotation(engine::Quat::Identity);
    fish.SetFishState(FishState::Die);
    // The count drops before the payment is tried, otherwise the last fish to land would still
    // count as flying and block it.
    flyFishCount -= 1;
    GenerateMoney();
}

// Paying and leaving

void Item_MerchantShip::GenerateMoney() {
    // Called on every landing and on leaving, so most calls may end here: something must be owed
    // and nothing may be in the air.
    if (flyFishCount != 0 || getMoney <= 0) return;
    Session* game = Session::instance();
    // The ratio applies to the sum, which is rounded once. Prices 3 and 4 at a ratio of 1.2 give
    // 8.4, so 8; rounding each fish would give 4 + 5 = 9.
    const int money = engine::Mathf::RoundToInt(game->FishValueUpRatio() * static_cast<float>(getMoney));
    // Cleared as soon as the amount is taken, so a later call cannot pay for the same fish twice.
    getMoney = 0;
    // As at the dock: the money and the saved load without the fish sold, at once.
    UserDataManager::Transaction together(*UserDataManager::instance());
    if (FishHold* load = PlayerLoad()) load->MarkSold();
    Item_MerchantShip_Control* ship = merchantship.Get();
    EconomyLedger::Earned(MoneySource::MerchantShip, money);
    SoundManager::Play(GameSound::Sale);
    game->GetResource(::PriceType::Money, money, EffectType::UIFlyMoney,
                      ship ? &ship->transform() : &transform(), true, true, 0.01f);
    game->StageSave(true, false);
    game->PlayerSave(true);
    WaitDeparture();
}

void Item_MerchantShip::WaitDeparture() {
    Session* game = Session::instance();
    engine::Scene& scene = gameObject().scene();
    // Each payment restarts the wait. With the default 1.5 s, a second payment 1 s after the first
    // moves the departure to 2.5 s after the first.
    if (departureRoutine) scene.Routines().Stop(departureRoutine);
    engine::Handle<Item_MerchantShip> self(this);
    departureRoutine = game->Delay(waitTime, [self] {
        Item_MerchantShip* spot = self.Get();
        if (!spot) return;  // its stage has been replaced meanwhile
        if (Item_MerchantShip_Control* ship = spot->merchantship.Get()) ship->Departure(spot->routes);
        // The ship that bought is gone: a boat still alongside is free again.
        if (SeaPlayer* player = Sea::Player(); player && player->InShop() == spot) {
            if (FishHold* load = PlayerLoad()) load->SellFish(false, nullptr, nullptr, false, SellInterval);
            player->SetInShop(nullptr);
        }
        // At most one regeneration timer may be pending, or two ships would appear at the same
        // spot.
        if (spot->regenerateRoutine) spot->gameObject().scene().Routines().Stop(spot->regenerateRoutine);
        // Timed from the departure and not from the unloading, so the next ship can moor while the
        // last one is still under way.
        spot->regenerateRoutine = Session::instance()->Delay(spot->regenerateTime, [self] {
            if (Item_MerchantShip* again = self.Get()) again->GenerateShip();
        });
    });
}
