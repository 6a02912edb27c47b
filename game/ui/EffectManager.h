#pragma once
// Pooled short-lived effects by EffectType. A pool is first in, first out, grows without
// bound, and holds an object at most once; idle objects wait, inactive, under the manager.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/HandlePool.h"
#include "game/core/ServiceSingleton.h"

class Effect;

class EffectManager : public ServiceSingleton<EffectManager> {
public:
    static constexpr std::string_view TypeName = "EffectManager";

    // Scene-set: the template resource path of each EffectType (empty: none).
    std::array<std::string, EffectTypeCount> effectObjects;

    // A ready effect of that type: the oldest idle one, else a new one from its template.
    // Null (with a logged error) when the type has no template.
    Effect* GenerateEffect(EffectType effectType);
    void ReturnEffect(EffectType effectType, engine::GameObject& object);

    // Idle objects of a type, oldest first.
    std::vector<engine::GameObject*> Pool(EffectType effectType) const;

    // Registers the game's own effect templates and points `effectObjects` at them.
    void UseDefaultTemplates();

private:
    std::map<EffectType, HandlePool<engine::GameObject>> effectDictionary;
};
