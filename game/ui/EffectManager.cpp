/*
 * Hands out effects and takes them back, keeping one pool per type and building a new object from
 * the type's template when the pool has none idle. The effect comes out active but not started:
 * the caller still has to call Initialize on it.
 */
#include "game/ui/EffectManager.h"

#include "engine/scene/Prefabs.h"
#include "game/ui/Effect.h"
#include "game/ui/EffectTemplates.h"

Effect* EffectManager::GenerateEffect(EffectType effectType) {
    engine::GameObject* object = effectDictionary[effectType].Take();
    if (object) {
        object->SetActive(true);
    } else {
        int index = ToInt(effectType);
        // The index is checked before it reaches the array, and an empty path counts as no
        // template.
        if (index < 0 || index >= EffectTypeCount || effectObjects[static_cast<size_t>(index)].empty()) {
            engine::Log::Error("EffectManager: no template for " + EnumName(effectType));
            return nullptr;
        }
        object = engine::Prefabs::Instantiate(effectObjects[static_cast<size_t>(index)], &transform());
        if (!object) return nullptr;
    }
    Effect* effect = object->GetComponent<Effect>();
    if (!effect) engine::Log::Error("EffectManager: template of " + EnumName(effectType) + " has no Effect");
    return effect;
}

void EffectManager::ReturnEffect(EffectType effectType, engine::GameObject& object) {
    effectDictionary[effectType].Return(&object);
    // An effect can have moved under another parent while running, as Effect_Money does, so it is
    // brought back here.
    object.transform().SetParent(&transform());
    object.SetActive(false);
}

std::vector<engine::GameObject*> EffectManager::Pool(EffectType effectType) const {
    // Uses find because indexing would add a pool, which a const query cannot do.
    auto it = effectDictionary.find(effectType);
    return it != effectDictionary.end() ? it->second.Idle() : std::vector<engine::GameObject*>{};
}

void EffectManager::UseDefaultTemplates() {
    EffectTemplates::Register();
    for (int i = 0; i < EffectTypeCount; ++i)
        effectObjects[static_cast<size_t>(i)] = EffectTemplates::PathOf(static_cast<EffectType>(i));
}
