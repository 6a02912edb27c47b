#pragma once
// The haptics plug-in: three kinds of feedback.

#include "engine/core/EnumTable.h"

#define REEL_HAPTIC_KINDS(X) X(LightVibration, 0) X(MediumImpact, 1) X(VibratePulse, 2)

namespace engine::sdk {
REEL_ENUM(HapticKind, REEL_HAPTIC_KINDS)

class Haptics {
public:
    virtual ~Haptics() = default;
    // The installed haptics plug-in (the stand-in unless replaced through Sdk).
    static Haptics& Get();

    virtual void LightVibration() = 0;
    virtual void MediumImpact() = 0;
    virtual void VibratePulse() = 0;
};

}  // namespace engine::sdk
