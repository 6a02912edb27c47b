/*
 * Supplies builder functions that assemble each effect object in code, so the prefab system can
 * create one whenever a pool runs empty. Flying money has its own builder, while the particle
 * effects share one that is driven by a table of looks. PathOf gives both the registration and
 * EffectManager the same key, so the two have to go through it.
 */
#include "game/ui/EffectTemplates.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "game/ui/Effect_Money.h"
#include "game/ui/UIFactory.h"

namespace EffectTemplates {
namespace {

engine::GameObject* BuildFlyMoney(engine::Transform* parent) {
    engine::GameObject* object =
        UIFactory::Create("Effect_Money", parent, UIFactory::Placement::Centered(0, 0, 64, 64));
    engine::Image* image = UIFactory::AddImage(*object, nullptr, engine::Color(1, 1, 1, 1));
    // The icon flies over the screen's controls and must not catch their touches.
    image->raycastTarget = false;
    image->preserveAspect = true;
    // The effect's time stays at 0, so no timer cuts the flight short; the icon returns itself on
    // arrival.
    auto* effect = object->AddComponent<Effect_Money>();
    effect->effectType = EffectType::UIFlyMoney;
    effect->icon = image;
    return object;
}

// One row of the table below. For a looping look, count is particles per second; otherwise it is
// the size of a single burst.
struct BurstLook {
    const char* name;
    EffectType type;
    float lifetime;
    int count;
    float speed;
    float size;
    engine::Color color;
    float gravity;
    bool looping;
};

engine::GameObject* BuildBurst(engine::Transform* parent, const BurstLook& look) {
    engine::GameObject* object = engine::Scene::Current()->CreateGameObject(look.name, parent);
    auto* particle = object->AddComponent<engine::ParticleSystem>();
    particle->looping = look.looping;
    particle->duration = look.looping ? 2.0f : look.lifetime;
    // The base and random parts add up to at most 0.9 of the lifetime, so particles fade before
    // the object goes back to the pool: for 1.2 s that is 0.72 + 0.36 = 1.08 s.
    particle->startLifetime = look.lifetime * 0.6f;
    particle->startLifetimeRandom = look.lifetime * 0.3f;
    particle->startSpeed = look.speed;
    particle->startSpeedRandom = look.speed * 0.5f;
    particle->startSize = look.size;
    particle->startSizeRandom = look.size * 0.5f;
    particle->startColor = look.color;
    particle->gravityModifier = look.gravity;
    particle->shape = engine::ParticleShape::Circle;
    particle->radius = look.size * 2.0f;
    // A looping look emits steadily and has no burst; the others emit nothing over time and
    // release all their particles at the start.
    particle->rateOverTime = look.looping ? static_cast<float>(look.count) : 0.0f;
    if (!look.looping) particle->bursts = {engine::ParticleBurst{0.0f, look.count}};
    auto* effect = object->AddComponent<Effect>();
    effect->effectType = look.type;
    // With a time of 0 a looping effect runs until its owner calls ReturnEffect.
    effect->time = look.looping ? 0.0f : look.lifetime;
    return object;
}

// The values are matched to BurstLook by position, so a change in the order of its fields must be
// repeated here. A negative gravity makes the particles drift upwards.
const BurstLook Bursts[] = {
    {"WaterSplash_Big",
     EffectType::WaterSplash_Big,
     1.2f,
     28,
     5.0f,
     0.45f,
     {0.85f, 0.95f, 1.0f, 0.9f},
     1.2f,
     false},
    {"WaterSplash_Small",
     EffectType::WaterSplash_Small,
     0.9f,
     14,
     3.5f,
     0.3f,
     {0.85f, 0.95f, 1.0f, 0.9f},
     1.2f,
     false},
    {"Upgrade", EffectType::Upgrade, 1.4f, 40, 4.0f, 0.35f, {1.0f, 0.85f, 0.3f, 1.0f}, -0.2f, false},
    {"MysteriousPortal",
     EffectType::MysteriousPortal,
     1.6f,
     30,
     1.5f,
     0.6f,
     {0.7f, 0.4f, 1.0f, 0.85f},
     -0.3f,
     true},
};

}  // namespace

std::string PathOf(EffectType effectType) {
    // The empty path ends up in effectObjects, where GenerateEffect reports it as a missing
    // template.
    if (effectType == EffectType::None || effectType == EffectType::UIFlyAquariumMoney) return {};
    return "Prefabs/Effect/" + EnumName(effectType);
}

void Register() {
    // All templates are registered together, so finding this one means the rest are there too.
    if (engine::Prefabs::Exists(PathOf(EffectType::UIFlyMoney))) return;
    engine::Prefabs::Register(PathOf(EffectType::UIFlyMoney), BuildFlyMoney);
    for (const BurstLook& look : Bursts)
        engine::Prefabs::Register(PathOf(look.type),
                                  [look](engine::Transform* parent) { return BuildBurst(parent, look); });
}

}  // namespace EffectTemplates
