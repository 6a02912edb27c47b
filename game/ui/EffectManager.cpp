#include "game/ui/EffectManager.h"

#include <algorithm>

#include "engine/scene/Prefabs.h"
#include "game/ui/Effect.h"
#include "game/ui/EffectTemplates.h"

Effect* EffectManager::GenerateEffect(EffectType effectType) {
    auto& pool = effectDictionary[effectType];
    // Objects destroyed by someone else drop out of the pool here.
    std::erase_if(pool, [](const engine::Handle<engine::GameObject>& h) { return !h.Get(); });
    engine::GameObject* object = nullptr;
    if (pool.empty()) {
        int index = ToInt(effectType);
        if (index < 0 || index >= EffectTypeCount || effectObjects[static_cast<size_t>(index)].empty()) {
            engine::Log::Error("EffectManager: no template for " + EnumName(effectType));
            return nullptr;
        }
        object = engine::Prefabs::Instantiate(effectObjects[static_cast<size_t>(index)], &transform());
        if (!object) return nullptr;
    } else {
        object = pool.front().Get();
        pool.erase(pool.begin());
        object->SetActive(true);
    }
    Effect* effect = object->GetComponent<Effect>();
    if (!effect) engine::Log::Error("EffectManager: template of " + EnumName(effectType) + " has no Effect");
    return effect;
}

void EffectManager::ReturnEffect(EffectType effectType, engine::GameObject& object) {
    auto& pool = effectDictionary[effectType];
    bool held = std::any_of(pool.begin(), pool.end(),
                            [&](const engine::Handle<engine::GameObject>& h) { return h.Get() == &object; });
    if (!held) pool.emplace_back(&object);
    object.transform().SetParent(&transform());
    object.SetActive(false);
}

std::vector<engine::GameObject*> EffectManager::Pool(EffectType effectType) const {
    std::vector<engine::GameObject*> idle;
    if (auto it = effectDictionary.find(effectType); it != effectDictionary.end())
        for (const auto& h : it->second)
            if (engine::GameObject* object = h.Get()) idle.push_back(object);
    return idle;
}

void EffectManager::UseDefaultTemplates() {
    EffectTemplates::Register();
    for (int i = 0; i < EffectTypeCount; ++i)
        effectObjects[static_cast<size_t>(i)] = EffectTemplates::PathOf(static_cast<EffectType>(i));
}
