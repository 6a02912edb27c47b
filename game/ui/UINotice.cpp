/*
 * Runs several tweens as one animation: Play counts those it starts, each end action counts one
 * off, and the object is hidden when none is left.
 */
#include "game/ui/UINotice.h"

#include "engine/core/Time.h"

void UINotice::Stop() {
    playing = false;
    running = 0;
    for (const auto& handle : tweens)
        if (Tween* tween = handle.Get()) {
            // Stopped without its end action: a stop is not the end of the animation.
            auto action = std::move(tween->endAction);
            tween->endAction = nullptr;
            tween->Stop();
            tween->endAction = std::move(action);
        }
}

void UINotice::Play() {
    Stop();
    gameObject().SetActive(true);
    playing = true;
    startedAt = engine::Time::time();
    engine::Handle<UINotice> self(this);
    for (const auto& handle : tweens)
        if (Tween* tween = handle.Get()) {
            ++running;
            // Captures a handle, not this, so a tween that ends after the notice is gone does
            // nothing.
            tween->endAction = [self] {
                if (UINotice* notice = self.Get()) notice->OnTweenEnded();
            };
            tween->Play(false);
        }
    // With no live tween no end action would ever arrive, so the notice ends and hides here.
    if (running == 0) OnTweenEnded();
}

void UINotice::OnTweenEnded() {
    if (running > 0) --running;
    // The playing flag keeps an end that arrives after Stop from hiding the object.
    if (running > 0 || !playing) return;
    playing = false;
    gameObject().SetActive(false);
}

float UINotice::Elapsed() const {
    return playing ? engine::Time::time() - startedAt : 0.0f;
}
