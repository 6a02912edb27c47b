/*
 * Runs an effect from Initialize to its return to the pool, which comes from the lifetime timer or
 * from a direct call.
 */
#include "game/ui/Effect.h"

#include "engine/render/ParticleSystem.h"
#include "game/ui/EffectManager.h"

void Effect::Initialize(const UIParameters&) {
    if (auto* particle = gameObject().GetComponentInChildren<engine::ParticleSystem>()) {
        particle->Stop(true);
        particle->Play();
    }
    // A reused object may still carry its last run's timer, which would end this run early.
    StopRoutine(lifetime);
    if (time > 0.0f) {
        engine::Handle<Effect> self(this);
        lifetime = StartRoutine(engine::DelayedCall(time, [self] {
            if (Effect* effect = self.Get()) effect->ReturnEffect();
        }));
    }
}

void Effect::ReturnEffect() {
    if (EffectManager::IsInstance()) EffectManager::instance()->ReturnEffect(GetEffectType(), gameObject());
}
