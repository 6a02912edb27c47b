/*
 * Starts the overlay, fade and particles together, then lets a coroutine time the two actions and
 * hide the overlay.
 */
#include "game/ui/UITransition.h"

#include "engine/core/Time.h"

void UITransition::SetTransition(std::function<void()> middleAction, std::function<void()> endAction) {
    if (engine::GameObject* overlay = transitionObject.Get()) overlay->SetActive(true);
    if (TweenColor* fade = fadeInOut.Get()) fade->Play(false);
    if (engine::ParticleSystem* burst = particle.Get()) burst->Play();
    StartRoutine(Run(std::move(middleAction), std::move(endAction)));
}

engine::Routine UITransition::Run(std::function<void()> middleAction, std::function<void()> endAction) {
    ++running;
    float startTime = engine::Time::time();
    co_await engine::WaitForSeconds(transitionTime * 0.5f);
    if (middleAction) middleAction();
    // Measured from the call, like the middle: the middle action's frame does not delay the end.
    co_await engine::WaitForSeconds(transitionTime - (engine::Time::time() - startTime));
    // Counted off before the end action, so that action no longer sees its own transition as
    // running.
    --running;
    if (endAction) endAction();
    if (engine::GameObject* overlay = transitionObject.Get()) overlay->SetActive(false);
}
