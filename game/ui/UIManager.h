#pragma once
// The screen-space UI: one root per game step (exactly one shown), the canvas measured at
// load, and the camera the UI is seen through.

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/ui/UIRoot.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

class UIManager : public ServiceSingleton<UIManager> {
public:
    static constexpr std::string_view TypeName = "UIManager";
    static constexpr int GameStepCount = 4;

    // Scene-set.
    engine::Handle<engine::Camera> uiCam;
    engine::Handle<engine::Canvas> uiCanvas;
    std::array<engine::Handle<UIRoot>, GameStepCount> uis;  // element i for the GameStep of value i

    // Measures the canvas, then initialises every root.
    void Load(std::function<void()> complete) override;

    // Shows the root of `gameStep` (every root's OnExit first, also the target's).
    void SetUI(GameStep gameStep, const UIParameters& parameters = {});

    template <class T>
    T* GetUI() const {
        for (const auto& root : uis)
            if (T* found = dynamic_cast<T*>(root.Get())) return found;
        return nullptr;
    }

    engine::Camera* UICamera() const { return uiCam.Get(); }
    engine::Canvas* UICanvas() const { return uiCanvas.Get(); }
    float UIWidth() const { return uiWidth; }
    float UIHeight() const { return uiHeight; }
    engine::Vector3 LeftTopPosition() const { return leftTopPosition; }
    engine::Vector3 RightBotPosition() const { return rightBotPosition; }

private:
    float uiWidth = 0.0f;
    float uiHeight = 0.0f;
    engine::Vector3 leftTopPosition{0.0f};
    engine::Vector3 rightBotPosition{0.0f};
};
