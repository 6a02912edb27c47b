/*
 * Moves a bottle round its starting place and pays its coins on the first touch by the player's
 * boat. Each position is worked out from the place Start stored, not from the last position, so
 * rounding does not shift the circle.
 */
#include "game/drift/DriftingBottle.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"
#include "game/services/EconomyLedger.h"

namespace {
constexpr float kBobHeight = 0.12f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void DriftingBottle::Start() {
    home = transform().localPosition();
}

void DriftingBottle::Update() {
    phase += engine::Time::deltaTime();
    // At 3 of 12 seconds `turn` is a quarter circle: the offset is x 0, z 1.5, and the tripled
    // angle puts the height at -0.12.
    const float turn = kTwoPi * phase / driftSeconds;
    transform().SetLocalPosition(home + engine::Vector3(std::cos(turn) * driftRadius,
                                                        std::sin(turn * 3.0f) * kBobHeight,
                                                        std::sin(turn) * driftRadius));
}

void DriftingBottle::OnTriggerEnter(engine::Collider& other) {
    // Only the player's boat picks bottles up, and each bottle pays once.
    if (opened || !Sea::IsPlayer(other.gameObject())) return;
    opened = true;
    EconomyLedger::Earned(MoneySource::Other, coins);
    Session::instance()->GetResource(PriceType::Money, coins, EffectType::UIFlyMoney, &transform(), true,
                                     false, 0.0f);
    gameObject().scene().Destroy(&gameObject());
}
