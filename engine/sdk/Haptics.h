#pragma once
// The haptics plug-in: three kinds of feedback.

namespace engine::sdk {

enum class HapticKind { LightVibration, MediumImpact, VibratePulse };
const char* HapticKindName(HapticKind kind);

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
