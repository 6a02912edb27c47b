/*
 * Registers the options, golden-stage and review popups and sets up the Escape key and the
 * frame-rate read-out. Build loads the settings once and hands them to the popup rows; each row's
 * function applies them when it attaches its popup. BuildTools runs later, as a late step, because
 * it draws on the canvas.
 */
#include "game/options/OptionsFeature.h"

#include "engine/core/Log.h"
#include "game/options/OptionsEscapeKey.h"
#include "game/options/UIPopup_GoldenStage.h"
#include "game/options/UIPopup_Option.h"
#include "game/options/UIPopup_Review.h"
#include "game/play/BuildContext.h"
#include "game/play/Session.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

namespace OptionsFeature {
namespace {
void BuildTools(UIManager& uiManager, Session& session);
}  // namespace

std::vector<PopupRow> Popups(const OptionsSettings& settings) {
    return {
        {PopupType::Option, "UIPopup_Option",
         [settings](engine::GameObject& object) -> UIPopup* {
             // The lambda keeps its own copy of the settings, because the ones in Build are gone
             // once it returns.
             auto* options = object.AddComponent<UIPopup_Option>();
             options->settings = settings;
             return options;
         }},
        {PopupType::GoldenStage, "UIPopup_GoldenStage", AttachPopup<UIPopup_GoldenStage>},
        {PopupType::Review, "UIPopup_Review",
         [settings](engine::GameObject& object) -> UIPopup* {
             auto* review = object.AddComponent<UIPopup_Review>();
             review->storePageUrl = settings.storePageUrl;
             return review;
         }},
    };
}

void Build(BuildContext& context) {
    std::string error;
    OptionsSettings settings = OptionsSettings::Load(&error);
    // A bad settings file is only logged: the members that failed keep their defaults and the
    // popups are registered all the same.
    if (!error.empty()) engine::Log::Error("Options settings: " + error);
    for (const PopupRow& row : Popups(settings)) context.AddPopup(row);
    UIManager& uiManager = context.uiManager;
    Session& session = context.session;
    // Over everything the framework built.
    context.AddLateStep([&uiManager, &session] { BuildTools(uiManager, session); });
}

namespace {
void BuildTools(UIManager& uiManager, Session& session) {
    uiManager.gameObject().AddComponent<OptionsEscapeKey>();

    auto* fps = session.SessionObject().AddComponent<FPSDisplay>();
    // Without a canvas the counter still exists, but has no text to write to.
    if (engine::Canvas* canvas = uiManager.UICanvas()) {
        engine::GameObject* readout =
            UIFactory::Create("FPSDisplay", &canvas->transform(), UIFactory::Placement::Top(0, 720, 25));
        engine::Text* text = UIFactory::AddText(*readout, "", 25, engine::Color(0.0f, 0.0f, 0.5f, 1.0f),
                                                engine::TextAnchor::UpperLeft, false);
        // The read-out is 720 wide at the top of the screen and must not catch taps meant for what
        // lies under it.
        text->raycastTarget = false;
        fps->text = text;
        readout->SetActive(false);
    }
    // The text object and the counter are switched off separately, so showing the read-out means
    // turning both on.
    fps->SetEnabled(false);
}
}  // namespace

}  // namespace OptionsFeature
