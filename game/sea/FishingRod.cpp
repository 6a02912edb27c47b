/*
 * Times the catch of one fish and shows it with a line, an animation and a gauge. Initialize
 * leaves the rod disabled; SetTarget starts the countdown and enables it. FixedUpdate lowers the
 * time and, at zero, reports the rod number through catchAction. Every way out of FixedUpdate that
 * ends the catch goes through ReturnTarget, which disables the rod again.
 */
#include "game/sea/FishingRod.h"

#include "game/core/Function.h"
#include "game/play/Session.h"
#include "game/sea/Boat.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/PlayerController.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace {
UIInGame* InGame() {
    // Null without a UI manager; the catch then runs with no gauge.
    return UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
}
}  // namespace

UIItem_FishingGauge* FishingRod::Gauge() const {
    return uiItem.Get();
}

void FishingRod::Initialize(int no, float rodPower, CatchAction action) {
    rodNo = no;
    power = rodPower;
    catchAction = std::move(action);
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositionCount(2);
        line->SetEnabled(false);
    }
    SetEnabled(false);
}

void FishingRod::SetTarget(Fish* fish, float fishPower) {
    target = fish;
    // maxCatchTime keeps the full duration, against which the gauge ratio is measured.
    catchTime = maxCatchTime = Function::CalulateFishTime(fishPower, power);
    if (engine::Animator* a = animation.Get()) {
        // The speed is the inverse of the duration, so a one-second clip would stretch over the
        // whole catch: 4 seconds give 0.25.
        a->SetClipSpeed("Fishing", 1.0f / maxCatchTime);
        a->Play("Fishing");
    }
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(true);
        RedrawLine();
    }
    if (UIInGame* hud = InGame()) {
        if (fish->Star() <= 0) {
            uiItem = hud->GetFishingGauge(&fish->transform());
        } else {
            UIItem_FishingGaugeBig* big = hud->GetFishingGaugeBig(&fish->transform());
            big->SetStar(fish->Star());
            if (catchTime > ForceCatchThreshold) {
                // The callback can outlive the rod, so it holds a handle instead of the raw
                // pointer.
                engine::Handle<FishingRod> self(this);
                big->SetForceAd([self] {
                    if (FishingRod* rod = self.Get()) rod->ForceCatch();
                });
            }
            uiItem = big;
        }
    }
    if (UIItem_FishingGauge* gauge = uiItem.Get()) gauge->SetGauge(1.0f);
    SetEnabled(true);
}

void FishingRod::ReturnTarget() {
    target.Reset();
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
    if (engine::Animator* a = animation.Get()) a->Play("FishingEnd");
    SetEnabled(false);
    if (UIItem_FishingGauge* gauge = uiItem.Get())
        if (UIInGame* hud = InGame()) hud->ReturnFishingGauge(gauge);
    uiItem.Reset();
}

void FishingRod::FixedUpdate() {
    Fish* fish = target.Get();
    if (!fish) {
        // The fish is gone: the rod is idle again, and the boat stops counting it as catching.
        ReturnTarget();
        if (PlayerController::IsInstance())
            if (Boat* boat = PlayerController::instance()->CurBoat()) boat->ReleaseRod(rodNo);
        return;
    }
    catchTime -= Session::FixedDelataTime;
    // With 1 of 4 seconds left the gauge shows 0.25. A full time of 0 gives ratio 0, so the catch
    // ends on the first step.
    float ratio = maxCatchTime > 0.0f ? catchTime / maxCatchTime : 0.0f;
    if (UIItem_FishingGauge* gauge = uiItem.Get()) gauge->SetGauge(ratio);
    if (ratio > 0.0f) return;
    Boat* boat = PlayerController::IsInstance() ? PlayerController::instance()->CurBoat() : nullptr;
    if (dynamic_cast<Fish_Unique*>(fish) && boat && !boat->FishingLoad()->EnableUniqueFish()) {
        // A second unique fish never comes aboard: let it go without storing it.
        ReturnTarget();
        boat->ReleaseRod(rodNo);
        return;
    }
    // Called before ReturnTarget clears the target, so the rod still holds its fish while the
    // action runs.
    if (catchAction) catchAction(rodNo);
    ReturnTarget();
}

void FishingRod::LateUpdate() {
    RedrawLine();
}

void FishingRod::RedrawLine() {
    engine::LineRenderer* line = lineRenderer.Get();
    Fish* fish = target.Get();
    // Without a fish or a line renderer the two points stay as last set.
    if (!line || !fish) return;
    line->SetPosition(0, line->transform().position());
    line->SetPosition(1, fish->MouthPosition());
}
