#pragma once
// Base of every pooled short-lived effect (flying icons, splashes, the upgrade burst,
// the portal). An effect is either running or idle in EffectManager's pool.

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"
#include "game/ui/UIRoot.h"

class Effect : public engine::Component {
public:
    // Scene-set.
    EffectType effectType = EffectType::None;
    float time = 0.0f;  // seconds until it returns itself; 0 or less: its owner returns it

    virtual EffectType GetEffectType() const { return effectType; }
    // Starts the effect: restarts a particle system below it and arms the lifetime timer.
    virtual void Initialize(const UIParameters& parameters);
    // Back into the pool under its own type.
    virtual void ReturnEffect();

private:
    engine::RoutineHandle lifetime;
};
