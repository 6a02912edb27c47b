/*
 * Loads the options settings once and copies them into the popups that use them, then attaches the
 * Escape key handler and a frame-rate display that starts switched off. The popups must exist
 * before Build runs, because one that is not found is skipped and keeps its own values.
 */
#include "game/options/OptionsFeature.h"

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneBuild.h"
#include "game/options/OptionsEscapeKey.h"
#include "game/options/UIPopup_Option.h"
#include "game/options/UIPopup_Review.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

namespace OptionsFeature {

void Build(SceneBuildContext& context) {
    UIManager& uiManager = context.uiManager;
    GameManager& gameManager = context.gameManager;
    std::string error;
    // Load returns usable settings even when it reports an error, so the error is logged and the
    // assembly carries on.
    OptionsSettings settings = OptionsSettings::Load(&error);
    if (!error.empty()) engine::Log::Error("Options settings: " + error);
    if (UIPopup_Option* options = uiManager.GetPopup<UIPopup_Option>()) options->settings = settings;
    if (UIPopup_Review* review = uiManager.GetPopup<UIPopup_Review>())
        review->storePageUrl = settings.storePageUrl;

    uiManager.gameObject().AddComponent<OptionsEscapeKey>();

    auto* fps = gameManager.gameObject().AddComponent<FPSDisplay>();
    // Without a canvas the component is still added but has no text to write to.
    if (engine::Canvas* canvas = uiManager.UICanvas()) {
        engine::GameObject* readout =
            UIFactory::Create("FPSDisplay", &canvas->transform(), UIFactory::Placement::Top(0, 720, 25));
        engine::Text* text = UIFactory::AddText(*readout, "", 25, engine::Color(0.0f, 0.0f, 0.5f, 1.0f),
                                                engine::TextAnchor::UpperLeft, false);
        text->raycastTarget = false;
        fps->text = text;
        readout->SetActive(false);
    }
    // The component and its text object are both off at the start, so both have to be switched on
    // for the read-out to appear.
    fps->SetEnabled(false);
}

}  // namespace OptionsFeature
