#pragma once
// The camera that follows the player boat.

#include <string_view>

#include "game/core/ServiceSingleton.h"

class CameraFollow : public ServiceSingleton<CameraFollow> {
public:
    static constexpr std::string_view TypeName = "CameraFollow";
};
