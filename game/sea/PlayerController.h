#pragma once
// The player boat's controller service.

#include <string_view>

#include "game/core/ServiceSingleton.h"

class PlayerController : public ServiceSingleton<PlayerController> {
public:
    static constexpr std::string_view TypeName = "PlayerController";
    // Its load step has nothing to do.
    void Load(std::function<void()> complete) override {
        if (complete) complete();
    }
};
