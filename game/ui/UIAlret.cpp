/*
 * Shows its game object on StartAlret and hides it once the fixed steps added up in curTime exceed
 * time.
 */
#include "game/ui/UIAlret.h"

#include "engine/core/Time.h"

void UIAlret::Initialize() {
    gameObject().SetActive(false);
}

void UIAlret::StartAlret() {
    curTime = 0.0f;
    gameObject().SetActive(true);
}

void UIAlret::FixedUpdate() {
    curTime += engine::Time::fixedDeltaTime();
    if (curTime > time) {
        gameObject().SetActive(false);
        curTime = 0.0f;
    }
}

void UIAlret_Tween::StartAlret() {
    UIAlret::StartAlret();
    // Runs after the object is shown; empty handles are skipped.
    for (const auto& handle : tweens)
        if (Tween* tween = handle.Get()) tween->Play(false);
}
