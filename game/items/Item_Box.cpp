/*
 * Places a power-up box near the boat, lets it fall, and connects it to the offer panel and the
 * ability service. Initialize picks the spot and look and keeps the trigger off until the fall
 * ends. The trigger then reports the boat's coming and going to the panel, which asks for the
 * terms and calls OnClaim once the item is taken.
 */
#include "game/items/Item_Box.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/core/Feature.h"
#include "game/items/ItemManager.h"
#include "game/items/UIPowerupItem.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaLayers.h"
#include "game/services/EconomyLedger.h"

void Item_Box::Initialize(::ItemType type) {
    Item::Initialize(type);
    EconomyLedger::Met(SeaEvent::PowerUpBox);
    const engine::Transform* player = Sea::PlayerTransform();
    const engine::Vector3 p = player ? player->position() : engine::Vec::Zero;
    // Ahead of the boat on the map, never behind it.
    const engine::Vector2 circle = engine::Random::InsideUnitCircle();
    // Taking the absolute value folds the rear half of the circle forward: (0.6, -0.8) gives the
    // direction (0.6, 0, 0.8). The distance is drawn separately below.
    const engine::Vector3 direction =
        engine::Vec::Normalized(engine::Vector3(circle.x, 0.0f, std::abs(circle.y)));
    const engine::Vector3 v = direction * engine::Random::Range(0.0f, range);
    const float length = engine::Vec::Magnitude(v);
    engine::RaycastHit hit;
    // The ray covers just the stretch up to the chosen spot. With a spot 12 away and a buoy line
    // at 9, the box lands at 7.
    if (length > 0.0f && engine::Physics::Raycast(p, direction, hit, length, 1u << SeaLayers::Bouy))
        transform().SetPosition(hit.point - direction * BuoyClearance);
    else
        transform().SetPosition(p + v);

    if (engine::GameObject* look = power.Get()) look->SetActive(type == ::ItemType::FishingOverPower);
    if (engine::GameObject* look = speed.Get()) look->SetActive(type == ::ItemType::BoatSpeedUp);
    if (engine::GameObject* look = capacity.Get()) look->SetActive(type == ::ItemType::CapacityInfinity);

    // The callback holds a handle of its own, so it does nothing if the collider is gone by the
    // time the fall ends.
    engine::Handle<engine::Collider> landed = trigger;
    if (engine::Collider* collider = trigger.Get()) collider->SetEnabled(false);
    if (TweenPosition* fall = landingTween.Get()) {
        fall->endAction = [landed] {
            if (engine::Collider* collider = landed.Get()) collider->SetEnabled(true);
        };
        fall->Play(false);
    } else if (engine::Collider* collider = trigger.Get()) {
        // Without a fall there is no end to wait for, so the box can be entered at once.
        collider->SetEnabled(true);
    }
}

Item::OfferTerms Item_Box::GetOfferTerms() const {
    OfferTerms terms;
    SeaStage* stage = Sea::CurrentStage();
    terms.free = stage && stage->FreeItem();
    const ItemRvData* data =
        ItemManager::IsInstance() ? ItemManager::instance()->GetItemRvData(ItemType()) : nullptr;
    // Without a record the terms keep their default price.
    if (data) {
        terms.priceType = data->PriceType;
        terms.price = data->Price;
    }
    return terms;
}

void Item_Box::OnClaim() {
    Session::instance()->Signals().MissionProgress.Raise(ExplainType::Mission_UseItem, 1);
    if (ItemManager* items = Feature::Owner<ItemManager>("RegistItemRv", EnumName(ItemType())))
        items->RegistItemRv(ItemType());
    // Destroyed last, since the lines above still read its type.
    gameObject().scene().Destroy(&gameObject());
}

void Item_Box::OnTriggerEnter(engine::Collider&) {
    if (UIPowerupItem* panel = UIPowerupItem::Find()) panel->OnEnter(this);
}

void Item_Box::OnTriggerExit(engine::Collider&) {
    if (UIPowerupItem* panel = UIPowerupItem::Find()) panel->OnExit(this);
}

void Item_Box::OnDestroy() {
    // A box that goes with its stage while offered takes its offer with it.
    if (UIPowerupItem* panel = UIPowerupItem::Find()) panel->Forget(this);
}
