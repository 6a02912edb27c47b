/*
 * Docks the boat through numbered steps that FixedUpdate advances by writing transforms directly
 * while the body is frozen. OnEnter claims the boat and starts the steps; they end by calling
 * ArriveShop and go idle. CloseShop wakes them again for the way out. From entry to release the
 * boat is marked with SetInShop, which makes the dock zones refuse it.
 */
#include "game/dock/Zone_PopupOpen.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaCamera.h"
#include "game/services/AdManager.h"
#include "game/ui/UIIndicator.h"

namespace {
void Indicators(bool active) {
    if (UIIndicator* layer = UIIndicator::Get()) layer->ActiveIndicator(active);
}
engine::Quaternion Flat(const engine::Quaternion& q) {
    // The boat turns about the vertical only.
    return engine::Quat::Euler(0.0f, engine::Quat::EulerAngles(q).y, 0.0f);
}
}  // namespace

void Zone_PopupOpen::StoreView(bool enter) {
    if (view == DockView::Costume)
        SeaCamera::CostumeView(enter);
    else
        SeaCamera::ShopView(enter);
}

void Zone_PopupOpen::OnEnter(SeaPlayer& boat) {
    if (boat.InShop() || (step >= 0 && step <= 11)) return;
    step = 0;
    updating = true;
    player = &boat;
    boat.SetInShop(this);
    boat.SetEnableControl(false);
    if (engine::Rigidbody* body = boat.Body()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
    boat.SetAnimatorSpeed(moveSpeed);
    boat.SetAnimatorMove(true, false);
    StoreView(true);
    Indicators(false);
}

// Jumps to the leaving steps and switches the per-step work back on, as docking had turned it off.
void Zone_PopupOpen::CloseShop() {
    step = 10;
    updating = true;
    LeaveShop();
    Indicators(true);
    if (AdManager::IsInstance()) AdManager::instance()->ShowInterAd([](int) {});
}

void Zone_PopupOpen::FixedUpdate() {
    if (!updating) return;
    SeaPlayer* boat = player.Get();
    engine::Transform* spot = target.Get();
    const float dt = engine::Time::fixedDeltaTime();
    switch (step) {
        case 0: {
            // Without a boat or a docking spot the approach and the alignment are skipped, but the
            // store still opens.
            if (!boat || !spot) {
                step = 1;
                break;
            }
            engine::Vector3 here = boat->transform().position();
            // The spot's height is replaced by the boat's, so docking never lifts or sinks it.
            engine::Vector3 there(spot->position().x, here.y, spot->position().z);
            boat->transform().SetPosition(engine::Vec::MoveTowards(here, there, moveSpeed * dt));
            engine::Vector3 toSpot = there - here;
            if (engine::Transform* rotate = boat->Rotate(); rotate && engine::Vec::Magnitude(toSpot) > 0.001f)
                rotate->SetRotation(engine::Quat::RotateTowards(
                    rotate->rotation(), engine::Quat::LookRotation(toSpot), TurnDegreesPerStep));
            if (engine::Vec::Distance(boat->transform().position(), there) < 0.1f) step = 1;
            break;
        }
        case 1: {
            engine::Transform* rotate = boat ? boat->Rotate() : nullptr;
            if (!rotate || !spot) {
                step = 2;
                break;
            }
            const engine::Quaternion heading = Flat(spot->rotation());
            // Turns at most 5 degrees per physics step, so a quarter turn takes 18.
            rotate->SetRotation(engine::Quat::RotateTowards(rotate->rotation(), heading, TurnDegreesPerStep));
            if (engine::Quat::Angle(rotate->rotation(), heading) < 0.1f) step = 2;
            break;
        }
        case 2:
            if (boat) {
                boat->SetAnimatorMove(false, false);
                boat->SetAnimatorSpeed(0.0f);
            }
            // Called once per docking, because the work is switched off right after it.
            ArriveShop();
            updating = false;
            break;
        case 10:
            StoreView(false);
            step = 11;
            break;
        case 11: {
            // Control comes back only when the camera is near its view again.
            if (SeaCamera::IsNearView(1.0f)) step = 12;
            break;
        }
        case 12:
            updating = false;
            // Clearing the mark lets zones take the boat again. The body may then slide and be
            // pushed horizontally, but not change height or be rotated by physics.
            if (boat) {
                boat->SetInShop(nullptr);
                boat->SetEnableControl(true);
                if (engine::Rigidbody* body = boat->Body())
                    body->constraints = engine::RigidbodyConstraints::FreezePositionY |
                                        engine::RigidbodyConstraints::FreezeRotation;
            }
            SeaCamera::Apply(false, false);
            break;
        default:
            updating = false;
            break;
    }
}
