#include "game/ui/UILoading.h"

#include "engine/core/Time.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIFactory.h"

using namespace UIFactory;

void UILoading::Build() {
    engine::Transform* root = &transform();
    engine::GameObject* background = Create("Background", root, Placement::Stretch());
    AddImage(*background, UIFactory::Shared::Gradient(Palette::DeepSea, Palette::Navy), engine::Color());

    engine::GameObject* glow = Create("Glow", root, Placement::Centered(0, 230, 620, 620));
    AddImage(*glow, UIFactory::Shared::Circle(256), engine::Color(0.3f, 0.75f, 1.0f, 0.18f));

    engine::GameObject* badge = Create("Badge", root, Placement::Centered(0, 300, 190, 190));
    AddImage(*badge, UIFactory::Shared::Circle(190), Palette::Sun);
    engine::GameObject* fish = Create("Fish", &badge->transform(), Placement::Centered(0, 0, 130, 130));
    AddImage(*fish, UIFactory::Shared::FishSilhouette(130), Palette::Navy);

    engine::GameObject* title = Create("Title", root, Placement::Centered(0, 110, 680, 130));
    engine::Text* titleText = AddText(*title, "Reel Harbor", 96, Palette::Foam);
    titleText->shadow = true;
    titleText->outline = true;
    titleText->outlineColor = engine::Color(0.02f, 0.12f, 0.3f, 0.9f);
    titleText->outlineWidth = 4.0f;
    engine::GameObject* subtitle = Create("Subtitle", root, Placement::Centered(0, 30, 680, 50));
    AddText(*subtitle, "catch  \xC2\xB7  sell  \xC2\xB7  grow your fleet", 30,
            engine::Color(0.75f, 0.9f, 1.0f, 1.0f), engine::TextAnchor::MiddleCenter, false);

    engine::GameObject* track = Create("ProgressTrack", root, Placement::Bottom(220, 520, 44));
    AddPanel(*track, engine::Color(0.0f, 0.08f, 0.2f, 0.55f), 22.0f);
    engine::GameObject* fill = Create("ProgressFill", &track->transform(), Placement::Stretch(6.0f));
    engine::Image* fillImage = AddPanel(*fill, Palette::Sun, 16.0f);
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->SetFillAmount(0.0f);
    barFill = fillImage;

    engine::GameObject* statusObject = Create("Status", root, Placement::Bottom(160, 600, 44));
    status = AddText(*statusObject, "Loading...", 28, engine::Color(0.8f, 0.92f, 1.0f, 1.0f));

    engine::GameObject* panel = Create("ErrorPanel", root, Placement::Centered(0, -250, 640, 360));
    AddPanel(*panel, engine::Color(0.98f, 0.96f, 0.94f, 1.0f), 32.0f);
    engine::GameObject* heading = Create("Heading", &panel->transform(), Placement::Top(24, 580, 60));
    errorHeading = AddText(*heading, "The game cannot start", 38, Palette::Coral);
    engine::GameObject* detail = Create("Detail", &panel->transform(), Placement::Stretch(30.0f));
    Rect(*detail).sizeDelta = engine::Vector2(-60.0f, -120.0f);
    Rect(*detail).anchoredPosition = engine::Vector2(0.0f, -30.0f);
    errorText = AddText(*detail, "", 24, Palette::Navy, engine::TextAnchor::UpperLeft, false);
    panel->SetActive(false);
    errorPanel = panel;
}

void UILoading::Update() {
    GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    if (!game) return;
    if (game->FatalError()) {
        if (engine::GameObject* panel = errorPanel.Get(); panel && !panel->activeSelf())
            panel->SetActive(true);
        const bool saving = game->FatalKind() == GameManager::FatalErrorKind::SaveFailed;
        if (engine::Text* heading = errorHeading.Get())
            heading->text = saving ? "Your progress cannot be saved" : "The game cannot start";
        if (engine::Text* text = errorText.Get())
            text->text = *game->FatalError() +
                         (saving ? "\n\nWhat was saved before is kept. Make room on the disk or let the game write "
                                   "its save folder, then start it again."
                                 : "\n\nReinstall the game or restore its assets folder.");
        if (engine::Text* text = status.Get()) text->text = "";
        return;
    }
    // Ease towards the real progress so the bar glides between load steps.
    float target = game->LoadProgress();
    shownProgress += (target - shownProgress) * std::min(1.0f, engine::Time::unscaledDeltaTime() * 8.0f);
    if (target >= 1.0f && shownProgress > 0.995f) shownProgress = 1.0f;
    if (engine::Image* fill = barFill.Get()) fill->SetFillAmount(std::max(0.04f, shownProgress));
}
