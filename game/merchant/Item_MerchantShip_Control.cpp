/*
 * Moves a ship from its mooring along a route and brakes it at the dock, in fixed steps.
 * Initialize puts it in Wait and Departure sets it going; from there FixedUpdate changes the state
 * itself, from Move when the route runs out to Arrive, and to Sell once the speed is used up. Move
 * and Arrive share the speed, so braking starts from whatever was reached. In Sell the component
 * is switched off and the sell zone takes over, until End removes the ship.
 */
#include "game/merchant/Item_MerchantShip_Control.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Sell.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/Tween.h"

void Item_MerchantShip_Control::Initialize() {
    if (FishHold* hold = fishLoad.Get()) hold->RefreshCapacity(hold->SettingCount());
    state = State::Wait;
    speed = 0.0f;
    EconomyLedger::Met(SeaEvent::MerchantShip);
}

void Item_MerchantShip_Control::Departure(const std::vector<engine::Handle<engine::Transform>>& route) {
    // The list is copied but its elements are handles, so a point can still disappear during the
    // voyage; FixedUpdate tests for that.
    routes = route;
    nextRoute = 1;
    state = State::Move;
    engine::Log::Info("MerchantShip Departure");
}

void Item_MerchantShip_Control::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform& ship = transform();
    switch (state) {
        case State::Wait:
        case State::Sell:
            return;
        case State::Move: {
            engine::Transform* point = nextRoute < static_cast<int>(routes.size())
                                           ? routes[static_cast<size_t>(nextRoute)].Get()
                                           : nullptr;
            if (!point) {  // a route that ends early (or is gone) ends here
                state = State::Arrive;
                return;
            }
            // At the default values the top speed of 7 is reached after 7 / 2.5 = 2.8 s.
            speed = std::clamp(speed + accelSpeed * dt, 0.0f, moveSpeed);
            engine::Vector3 toPoint = point->position() - ship.position();
            toPoint.y = 0.0f;  // the ship stays on the water
            const engine::Vector3 d = engine::Vec::Normalized(toPoint);
            // The length is about 1 unless the ship stands right on the point, where there is no
            // direction to turn to.
            if (engine::Vec::Magnitude(d) > 0.5f)
                ship.SetRotation(
                    engine::Quat::Slerp(ship.rotation(), engine::Quat::LookRotation(d), rotateSpeed));
            ship.SetPosition(ship.position() + d * speed * dt);
            // Tests the distance measured before this step's move.
            if (engine::Vec::Magnitude(toPoint) < RoutePointReach) {
                nextRoute += 1;
                if (nextRoute >= static_cast<int>(routes.size())) state = State::Arrive;
            }
            return;
        }
        case State::Arrive:
            // Braking runs straight ahead without steering. From 7 units per second it takes 2.8 s
            // and covers about 9.8 units, so the last route point has to lie that far short of the
            // berth.
            speed -= accelSpeed * dt;
            if (speed < 0.0f) {
                speed = 0.0f;
                state = State::Sell;
                SetEnabled(false);
                HandToSellZone();
                return;
            }
            ship.SetPosition(ship.position() + ship.forward() * speed * dt);
            return;
    }
}

void Item_MerchantShip_Control::HandToSellZone() {
    SeaStage* stage = Sea::CurrentStage();
    ::ShopArea* dock = ShopArea::Of(stage);
    Zone_Sell* zone = dock ? dock->Zone_Sell() : nullptr;
    if (!zone) {
        engine::Log::Error("Item_MerchantShip_Control: no sell zone on the current stage to unload at");
        return;
    }
    zone->OnEnter(*this);
}

void Item_MerchantShip_Control::End() {
    engine::Log::Info("MerchantShip End");
    engine::GameObject* self = &gameObject();
    TweenScale* shrink = tween.Get();
    // Without a tween there is nothing to wait for, so the ship goes at once.
    if (!shrink) {
        self->scene().Destroy(self);
        return;
    }
    engine::Handle<engine::GameObject> ship(self);
    // Set before the reverse play starts, so the end of the shrinking is not missed. The handle
    // covers a ship destroyed in the meantime.
    shrink->endAction = [ship] {
        if (engine::GameObject* object = ship.Get()) object->scene().Destroy(object);
    };
    shrink->PlayReverse();
}
