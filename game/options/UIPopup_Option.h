#pragma once
// The options popup: the sound and vibration switches, the privacy settings (shown where
// consent rules apply), the desktop's keys and the way back, plus three hidden touch areas that, touched in
// order within the time limit, switch developer mode:
//   1. OnDebugTouch: counts taps (the first one starts the clock); ignored once step 2 is armed.
//   2. OnDebugTouch2: arms step 3 when the tap count is an accepted one, else starts over.
//   3. OnDebugTouch3: within the time limit of the first tap, flips developer mode and shows
//      the developer panel; always starts over.

#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/options/OptionsSettings.h"
#include "game/ui/UIPopup.h"

class UIPopup_Option : public UIPopup {
public:
    // Built by Build.
    engine::Handle<engine::Button> privacyButton, backButton, btn_sound, btn_haptic;
    std::array<engine::Handle<engine::Image>, 2> img_sounds;
    std::array<engine::Handle<engine::Image>, 2> img_haptics;  // 0 shown when vibration is on, 1 when off
    std::array<engine::Handle<engine::Button>, 3> debugTouchAreas;
    engine::Handle<engine::GameObject> keysPanel;  // what the keyboard does, one row per key
    OptionsSettings settings;                      // given by the options feature

    void Build() override;
    std::string Title() const override { return "SETTINGS"; }
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;

    void OnDebugTouch();
    void OnDebugTouch2();
    void OnDebugTouch3();

    // Queries.
    int DebugState() const { return debugState; }
    int DebugState2() const { return debugState2; }

private:
    void RefreshSound();
    void RefreshHaptic();
    void ResetGesture();

    float startTime = 0.0f;  // real seconds since start-up at the gesture's first tap
    int debugState = 0;      // first-step taps
    int debugState2 = 0;     // 1 once the second step is armed
};
