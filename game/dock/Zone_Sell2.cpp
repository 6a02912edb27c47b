// Sections: customers - crane steps - release and clean-up.

#include "game/dock/Zone_Sell2.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaCamera.h"
#include "game/sea/SeaFish.h"
#include "game/sea/SeaLayers.h"
#include "game/ui/UIIndicator.h"

namespace {
void SellView(bool enter) {
    SeaCamera::SellView(enter);
}
}  // namespace

// Customers

void Zone_Sell2::OnEnter(SeaPlayer& player) {
    // A boat that is empty or already in a shop is left alone: nothing starts and nothing is
    // queued.
    FishHold* load = PlayerLoad();
    if (player.InShop() || !load || load->FishCount() == 0) return;
    if (IsBusy()) {
        // Queue entries are game objects, so boats and merchant ships share one list and EndCrane
        // tells them apart by component. A boat that comes in again while waiting keeps its first
        // place.
        engine::Handle<engine::GameObject> customer(&player.gameObject());
        if (std::find(waitList.begin(), waitList.end(), customer) == waitList.end())
            waitList.push_back(customer);
        return;
    }
    // Also reached while the crane swings back empty in step 2, which IsBusy does not count: step
    // 0 then turns it round from wherever it is.
    updating = true;
    player.SetInShop(this);
    if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnIndicator(&transform());
    step = 0;
    SellView(true);
}

void Zone_Sell2::OnEnter(SellZoneCustomer& merchant) {
    if (IsBusy()) {
        waitList.emplace_back(&merchant.gameObject());
        return;
    }
    // The ship is neither docked nor given the sale camera. Numbers from 100 on keep its sale
    // apart from a player's, so 102 leads to 103 without passing GenerateMoney.
    step = 100;
    updating = true;
    ship = &merchant;
}

// A boat still queued just loses its place. One docked here is undocked, but a sale that has got
// past step 0 runs on without it and still reaches GenerateMoney.
void Zone_Sell2::OnExit(SeaPlayer& player) {
    auto waiting =
        std::find(waitList.begin(), waitList.end(), engine::Handle<engine::GameObject>(&player.gameObject()));
    if (waiting != waitList.end()) {
        waitList.erase(waiting);
    } else if (player.InShop() == this) {
        player.SetInShop(nullptr);
        SellView(false);
        if (step == 0) step = 2;  // the crane had not reached the boat: it swings back empty
    }
    SeaStage* stage = Sea::CurrentStage();
    FishHold* load = PlayerLoad();
    if (load && !load->EnableSave() && stage && stage->FishingRatio() < 0.5f)
        if (UIIndicator* layer = UIIndicator::Get()) layer->GenerateIndicator(&transform());
}

FishHold* Zone_Sell2::ShipLoad() const {
    SellZoneCustomer* merchant = ship.Get();
    return merchant ? merchant->CustomerLoad() : nullptr;
}

// Crane steps

engine::Quaternion Zone_Sell2::AimFrom(const engine::Vector3& from) const {
    // Gives the heading from the load towards the start target, flattened so that a height
    // difference does not tilt the crane. Without a start target the crane's present rotation is
    // returned, so no turn is asked for.
    engine::Transform* start = startTarget.Get();
    if (!start) return crane.Get() ? crane->rotation() : engine::Quat::Identity;
    engine::Vector3 direction = start->position() - from;
    direction.y = 0.0f;
    // Too short a direction has no heading. FixedUpdate also ends up here without a load, as it
    // then passes the start target's own position.
    if (engine::Vec::Magnitude(direction) < 0.001f) return start->rotation();
    return engine::Quat::LookRotation(direction);
}

bool Zone_Sell2::SwingTo(const engine::Vector3& position, const engine::Quaternion& heading, float dt) {
    engine::Transform* arm = crane.Get();
    // Without a crane each swing counts as finished, so a sale still runs through its steps.
    if (!arm) return true;
    arm->SetPosition(engine::Vec::MoveTowards(arm->position(), position, craneMoveSpeed * dt));
    arm->SetRotation(engine::Quat::RotateTowards(arm->rotation(), heading, craneRotateSpeed * dt));
    return engine::Vec::Distance(arm->position(), position) < 0.1f &&
           engine::Quat::Angle(arm->rotation(), heading) < 0.1f;
}

void Zone_Sell2::FixedUpdate() {
    if (!updating) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform* start = startTarget.Get();
    engine::Transform* end = endTarget.Get();
    switch (step) {
        case 0: {
            FishHold* load = PlayerLoad();
            if (!start || SwingTo(start->position(),
                                  AimFrom(load ? load->transform().position() : start->position()), dt))
                step = 1;
            break;
        }
        case 1: {
            if (FishHold* load = PlayerLoad()) load->SellFish(Rope(), sellFishList, getMoney);
            RefreshLoadGauge();
            if (SeaStage* stage = Sea::CurrentStage(); stage && stage->IsTutorial())
                stage->Tutorial_GotoUpgrade();
            step = 2;
            break;
        }
        // `step` moves on before GenerateMoney, so an arrival calls it once, ahead of the first
        // falling fish. A swing back with an empty rope comes through here too and needs step 3 to
        // reach EndCrane, which calls the next customer.
        case 2:
            if (!end || SwingTo(end->position(), end->rotation(), dt)) {
                step = 3;
                GenerateMoney();
            }
            break;
        case 3:
        case 103:
            if (Release()) {
                // The ship is let go before EndCrane, which may start the next merchant at once
                // and store it in `ship`; a reset afterwards would lose that one.
                if (step == 103) {
                    if (SellZoneCustomer* merchant = ship.Get()) merchant->End();
                    ship.Reset();
                }
                EndCrane();
            }
            break;
        case 100: {
            FishHold* load = ShipLoad();
            if (!ship.Get()) {
                step = 102;
                break;
            }
            if (!start || SwingTo(start->position(),
                                  AimFrom(load ? load->transform().position() : start->position()), dt))
                step = 101;
            break;
        }
        case 101: {
            if (FishHold* load = ShipLoad()) load->SellFish(Rope(), sellFishList, getMoney);
            getMoney = 0;  // the ship has already paid the player for these fish
            step = 102;
            break;
        }
        case 102:
            if (!end || SwingTo(end->position(), end->rotation(), dt)) step = 103;
            break;
        default:
            updating = false;
            break;
    }
}

void Zone_Sell2::GenerateMoney() {
    Pay();
}

// Release and clean-up

bool Zone_Sell2::Release() {
    // Fish leave from the front, at most two per call: five go as 2, 2 and 1, and the third call
    // returns true. A fish that no longer exists uses up one of the two places.
    engine::Transform* container = sellTarget.Get();
    for (int i = 0; i < ReleasePerStep && !sellFishList.empty(); ++i) {
        engine::Handle<Fish> handle = sellFishList.front();
        sellFishList.erase(sellFishList.begin());
        const SeaFish fish(handle);
        if (!fish) continue;
        if (container) fish.transform().SetParent(container, true);
        if (fish.IsUnique()) {
            fish.SetFigureTrigger(false);
            fish.SetFigureVelocity(engine::Vector3(0.0f, -50.0f, 0.0f));
        } else {
            auto* body = fish.gameObject().GetComponent<engine::Rigidbody>();
            if (!body) body = fish.gameObject().AddComponent<engine::Rigidbody>();
            body->isKinematic = false;
            body->useGravity = true;
            body->mass = 1000.0f;
            body->drag = 1.0f;
            body->SetVelocity(engine::Vector3(0.0f, -50.0f, 0.0f));
            if (auto* collider = fish.gameObject().GetComponent<engine::Collider>())
                collider->isTrigger = false;
            SeaLayers::SetLayerRecursively(fish.gameObject(), SeaLayers::Container);
        }
        fish.SetFishState(FishState::Sell);
        dropFishList.push_back(handle);
    }
    if (!sellFishList.empty()) {
        // Fish still hanging sink 0.3 units per call, so of seven fish the last is lowered three
        // times, 0.9 units, before its release.
        for (const auto& handle : sellFishList)
            if (const SeaFish fish(handle); fish)
                fish.transform().SetPosition(fish.transform().position() - engine::Vector3(0.0f, 0.3f, 0.0f));
        return false;
    }
    return true;
}

void Zone_Sell2::EndCrane() {
    if (!dropFishList.empty()) {
        engine::Handle<Zone_Sell2> self(this);
        Session::instance()->Delay(CleanUpDelay, [self] {
            if (Zone_Sell2* zone = self.Get()) zone->CleanUp();
        });
    }
    // Both are reset before the queue is read: at step 3 OnEnter would find the crane busy and
    // queue the customer again, and clearing `updating` afterwards would halt the new sale.
    step = -1;
    updating = false;
    while (!waitList.empty()) {
        engine::GameObject* next = waitList.front().Get();
        waitList.erase(waitList.begin());
        if (!next) continue;  // a customer that no longer exists is skipped
        if (SeaPlayer* player = next->GetComponent<SeaPlayer>())
            OnEnter(*player);
        else if (SellZoneCustomer* merchant = next->GetComponent<SellZoneCustomer>())
            OnEnter(*merchant);
        break;
    }
}

// Turns solid fish back into triggers, so they pass through what held them, and sets them sinking
// at 2 units per second. The fish are forgotten here, not destroyed.
void Zone_Sell2::CleanUp() {
    for (const auto& handle : dropFishList) {
        const SeaFish fish(handle);
        if (!fish) continue;
        if (fish.IsUnique()) {
            fish.SetFigureVelocity(engine::Vector3(0.0f, -2.0f, 0.0f));
            fish.SetFigureTrigger(true);
        } else {
            if (auto* body = fish.gameObject().GetComponent<engine::Rigidbody>())
                body->SetVelocity(engine::Vector3(0.0f, -2.0f, 0.0f));
            if (auto* collider = fish.gameObject().GetComponent<engine::Collider>())
                collider->isTrigger = true;
        }
    }
    dropFishList.clear();
}
