#pragma once
// The shared currency and stat icons.

#include <string_view>

#include "game/core/ServiceSingleton.h"

class SpriteManager : public ServiceSingleton<SpriteManager> {
public:
    static constexpr std::string_view TypeName = "SpriteManager";
};
