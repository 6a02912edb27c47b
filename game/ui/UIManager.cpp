#include "game/ui/UIManager.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/Function.h"

namespace {
engine::Vector3 ViewportToCanvas(const engine::Camera* camera, const engine::Canvas& canvas,
                                 const engine::Vector3& viewport) {
    engine::Vector3 screen = camera ? camera->ViewportToScreenPoint(viewport) : engine::Vector3(0.0f);
    engine::Vector2 local = Function::ScreenToUISpace(canvas, engine::Vector2(screen.x, screen.y));
    return engine::Vector3(local.x, local.y, 0.0f);
}
}  // namespace

void UIManager::Load(std::function<void()> complete) {
    if (engine::Canvas* canvas = uiCanvas.Get()) {
        leftTopPosition = ViewportToCanvas(uiCam.Get(), *canvas, engine::Vector3(0, 0, 0));
        rightBotPosition = ViewportToCanvas(uiCam.Get(), *canvas, engine::Vector3(1, 1, 1));
        uiWidth = std::fabs(rightBotPosition.x - leftTopPosition.x);
        uiHeight = std::fabs(rightBotPosition.y - leftTopPosition.y);
    }
    for (const auto& root : uis)
        if (UIRoot* r = root.Get()) r->Initialize();
    if (complete) complete();
}

void UIManager::SetUI(GameStep gameStep, const UIParameters& parameters) {
    for (const auto& root : uis) {
        UIRoot* r = root.Get();
        if (!r) continue;
        if (r->gameObject().activeSelf()) r->OnExit();
        r->gameObject().SetActive(false);
    }
    int index = ToInt(gameStep);
    if (index < 0 || index >= GameStepCount) return;
    if (UIRoot* target = uis[static_cast<size_t>(index)].Get()) {
        target->gameObject().SetActive(true);
        target->OnEnter(parameters);
    }
}
