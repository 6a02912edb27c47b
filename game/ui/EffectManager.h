#pragma once
// Pooled short-lived effects by EffectType.

#include <string_view>

#include "game/core/ServiceSingleton.h"

class EffectManager : public ServiceSingleton<EffectManager> {
public:
    static constexpr std::string_view TypeName = "EffectManager";
};
