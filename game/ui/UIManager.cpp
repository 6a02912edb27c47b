/*
 * Switches the screen-space UI between game steps and popups, and converts positions into
 * canvas-local units. Load comes first: it measures the canvas so that the Initialize calls after
 * it can already read the size. SetUI and SetPopup take the same path, leaving the old screen,
 * hiding everything, then activating the target before its OnEnter. They are independent of each
 * other, so changing the step does not itself close a popup. Empty scene handles are skipped.
 */
#include "game/ui/UIManager.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Mediation.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/Function.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGlobal.h"

namespace {
// The camera turns viewport coordinates into screen pixels, which then become canvas-local units.
// Without a camera every point starts from pixel (0, 0), so Load measures a width and height of 0.
engine::Vector3 ViewportToCanvas(const engine::Camera* camera, const engine::Canvas& canvas,
                                 const engine::Vector3& viewport) {
    engine::Vector3 screen = camera ? camera->ViewportToScreenPoint(viewport) : engine::Vector3(0.0f);
    engine::Vector2 local = Function::ScreenToUISpace(canvas, engine::Vector2(screen.x, screen.y));
    return engine::Vector3(local.x, local.y, 0.0f);
}

std::string Format(const engine::Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}
}  // namespace

void UIManager::Load(std::function<void()> complete) {
    if (engine::Canvas* canvas = uiCanvas.Get()) {
        leftTopPosition = ViewportToCanvas(uiCam.Get(), *canvas, engine::Vector3(0, 0, 0));
        rightBotPosition = ViewportToCanvas(uiCam.Get(), *canvas, engine::Vector3(1, 1, 1));
        // The absolute value makes the size independent of which corner has the larger coordinate.
        uiWidth = std::fabs(rightBotPosition.x - leftTopPosition.x);
        uiHeight = std::fabs(rightBotPosition.y - leftTopPosition.y);
    }
    for (const auto& root : uis)
        if (UIRoot* r = root.Get()) r->Initialize();
    for (const auto& popup : popups)
        if (UIPopup* p = popup.Get()) p->Initialize();
    if (::UIGlobal* global = uiGlobal.Get()) global->Initialize();
    if (::UIDebug* debug = uiDebug.Get()) debug->Initialize();
    // Runs before Load returns, and also when there is no canvas, in which case the measured sizes
    // stay 0.
    if (complete) complete();
}

void UIManager::SetUI(GameStep gameStep, const UIParameters& parameters) {
    for (const auto& root : uis) {
        UIRoot* r = root.Get();
        if (!r) continue;
        // Hidden roots get no OnExit. The target is switched off too, so asking for the step
        // already shown runs its OnExit and then its OnEnter again.
        if (r->gameObject().activeSelf()) r->OnExit();
        r->gameObject().SetActive(false);
    }
    // The sea's murmur under every screen of play; the loading screen is quiet.
    if (SoundManager::IsInstance()) SoundManager::instance()->SetAmbience(gameStep != GameStep::Loading);
    int index = ToInt(gameStep);
    // Checked after the hiding, so a value outside the range leaves no root shown.
    if (index < 0 || index >= GameStepCount) return;
    if (UIRoot* target = uis[static_cast<size_t>(index)].Get()) {
        target->gameObject().SetActive(true);
        target->OnEnter(parameters);
    }
}

void UIManager::SetPopup(PopupType popupType, const UIParameters& parameters) {
    auto at = [this](PopupType type) -> UIPopup* {
        int index = ToInt(type);
        return index >= 0 && index < PopupTypeCount ? popups[static_cast<size_t>(index)].Get() : nullptr;
    };
    if (currentPopup != PopupType::None)
        if (UIPopup* open = at(currentPopup)) open->OnExit();
    // Hides all of them, because a popup left active in the scene need not be the one recorded as
    // current.
    for (const auto& popup : popups)
        if (UIPopup* p = popup.Get()) p->Active(false);
    // If the slot for this type is empty, nothing opens and no sound plays, but the type is still
    // recorded below and the particles are hidden.
    if (popupType != PopupType::None)
        if (UIPopup* next = at(popupType)) {
            SoundManager::Play(GameSound::Popup);
            next->Active(true);
            next->OnEnter(parameters);
        }
    // Recorded last, so during OnExit and OnEnter CurrentPopup() still gives the previous type.
    currentPopup = popupType;
    ActiveAquarimParticle(popupType == PopupType::None);
}

void UIManager::ActiveAquarimParticle(bool active) {
    if (engine::ParticleSystem* particle = aquariumParticle.Get())
        if (particle->gameObject().activeSelf() != active) particle->gameObject().SetActive(active);
}

engine::Vector3 UIManager::GetBannerTopPosition() {
    engine::RectTransform* top = bannerTop.Get();
    if (!top) return engine::Vector3(0.0f);
    AdManager* ads = AdManager::IsInstance() ? AdManager::instance() : nullptr;
    if (ads && ads->IsShowBanner()) {
        engine::sdk::BannerLayout layout = ads->GetBannerLayout();
        // Screen pixels per layout unit: a screen 1080 wide over a layout 360 wide gives 3, so a
        // banner height of 50 sets the bar's offset to 150. A layout without a width falls back to
        // 1.
        float scale = layout.width > 0.0f ? static_cast<float>(engine::Screen::width()) / layout.width : 1.0f;
        engine::Log::Info("GetBannerTopPosition scale : " + std::to_string(scale));
        float bannerHeight = engine::sdk::Mediation::Get().GetAdaptiveBannerHeight(-1.0f);
        top->SetAnchoredPosition3D(engine::Vector3(0.0f, scale * bannerHeight, 0.0f));
        engine::Log::Info("GetBannerTopPosition anchoredPosition : " + Format(top->anchoredPosition3D()));
    } else {
        top->SetAnchoredPosition3D(engine::Vector3(0.0f));
    }
    engine::Canvas* canvas = uiCanvas.Get();
    // The bar has already been moved by now; only the returned point falls back to zero.
    if (!canvas) return engine::Vector3(0.0f);
    // UI world positions are screen pixels, so the point needs no camera to become one.
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, top->position());
    // `screen` was taken after the bar was moved, so the result includes the banner's offset.
    engine::Vector2 local = Function::ScreenToUISpace(*canvas, screen);
    return engine::Vector3(local.x, local.y, 0.0f);
}
