#pragma once
// The screen-space UI: one root per game step (exactly one shown), one popup per popup
// type (at most one shown), the currency bar, the transition overlay, the joystick, the
// tutorial focus background, the aquarium's background particles, the developer panel,
// and the canvas measured at load.
//
// SetPopup order: OnExit of the popup recorded as current (Option before the first call),
// hide every popup, show the new one and run its OnEnter, record it; the aquarium
// particles show exactly while no popup is open.

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UITransition.h"

class UIManager : public ServiceSingleton<UIManager> {
public:
    static constexpr std::string_view TypeName = "UIManager";
    static constexpr int GameStepCount = ::GameStepCount;

    // Scene-set.
    engine::Handle<engine::Camera> uiCam;
    engine::Handle<engine::Canvas> uiCanvas;
    engine::Handle<::UIGlobal> uiGlobal;
    engine::Handle<::UITransition> uiTransition;
    std::array<engine::Handle<UIRoot>, GameStepCount> uis;       // element i for the GameStep of value i
    std::array<engine::Handle<UIPopup>, PopupTypeCount> popups;  // element i for the PopupType of value i
    engine::Handle<engine::ParticleSystem> aquariumParticle;
    engine::Handle<UIJoystick> joystick;
    engine::Handle<engine::GameObject> focusBackground;
    engine::Handle<engine::RectTransform> bannerTop;
    engine::Handle<::UIDebug> uiDebug;

    // Measures the canvas, then initialises every root, every popup, the currency bar and
    // the developer panel, in that order.
    void Load(std::function<void()> complete) override;

    // Shows the root of `gameStep` (every shown root's OnExit first, also the target's).
    void SetUI(GameStep gameStep, const UIParameters& parameters = {});
    // Opens the popup of `popupType`, or closes the open one with PopupType::None.
    void SetPopup(PopupType popupType, const UIParameters& parameters = {});
    PopupType CurrentPopup() const { return currentPopup; }
    // The popup open now, or null (two popup types may share a class, such as the searches').
    UIPopup* OpenPopup() const {
        const int index = ToInt(currentPopup);
        return index >= 0 && index < PopupTypeCount ? popups[static_cast<size_t>(index)].Get() : nullptr;
    }

    template <class T>
    T* GetUI() const {
        for (const auto& root : uis)
            if (T* found = dynamic_cast<T*>(root.Get())) return found;
        return nullptr;
    }
    template <class T>
    T* GetPopup() const {
        for (const auto& popup : popups)
            if (T* found = dynamic_cast<T*>(popup.Get())) return found;
        return nullptr;
    }

    void ActiveAquarimParticle(bool active);
    // Moves the top bar below the ad banner (or back to its place without one) and returns
    // its canvas-local position.
    engine::Vector3 GetBannerTopPosition();

    // Properties.
    engine::Camera* UICamera() const { return uiCam.Get(); }
    engine::Canvas* UICanvas() const { return uiCanvas.Get(); }
    ::UIGlobal* UIGlobal() const { return uiGlobal.Get(); }
    ::UITransition* UITransition() const { return uiTransition.Get(); }
    UIJoystick* Joystick() const { return joystick.Get(); }
    engine::GameObject* Focus() const { return focusBackground.Get(); }
    ::UIDebug* UIDebug() const { return uiDebug.Get(); }
    float UIWidth() const { return uiWidth; }
    float UIHeight() const { return uiHeight; }
    engine::Vector3 LeftTopPosition() const { return leftTopPosition; }
    engine::Vector3 RightBotPosition() const { return rightBotPosition; }

private:
    PopupType currentPopup = PopupType::Option;
    float uiWidth = 0.0f;
    float uiHeight = 0.0f;
    engine::Vector3 leftTopPosition{0.0f};
    engine::Vector3 rightBotPosition{0.0f};
};
