/*
 * Builds the frame that popups share, as a tree of named objects under the popup's own one: the
 * backdrop, the shadow, then the card with its ribbon, content area and close button. The caller
 * gets the content area back and hangs its own widgets there. The close button goes through
 * UIManager, so the popup's state changes by the same path as an opening.
 */
#include "game/ui/UIPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;

engine::Transform* UIPopup::BuildCard(const std::string& title, const std::string& subtitle, float width,
                                      float height) {
    engine::Transform* root = &transform();
    engine::GameObject* dim = Create("Dim", root, Placement::Stretch());
    AddImage(*dim, nullptr, Palette::Dim);  // a raycast target, so the sea below takes no touches

    // Each side reaches 18 units past the card (36 over both), which matches the 18 passed to
    // SoftShadow.
    engine::GameObject* shadow =
        Create("CardShadow", root, Placement::Centered(0, -10, width + 36, height + 36));
    auto* shadowImage = AddImage(*shadow, UIFactory::Shared::SoftShadow(40.0f, 18.0f, 0.5f),
                                 engine::Color(1, 1, 1, 1), engine::ImageType::Sliced);
    shadowImage->raycastTarget = false;

    // The names "Card" and "CloseButton" are looked up by UIPopupParts, and the button's name by
    // UIPopup_GoldenStage too, so renaming either here breaks those lookups.
    engine::GameObject* card = Create("Card", root, Placement::Centered(0, 0, width, height));
    AddBorderedPanel(*card, Palette::Foam, Palette::CardEdge, 40.0f, 6.0f);

    engine::GameObject* ribbon =
        Create("TitleRibbon", &card->transform(), Placement::Top(-34, width * 0.78f, 92));
    AddBorderedPanel(*ribbon, Palette::Lagoon, Palette::DeepSea, 34.0f, 5.0f);
    engine::GameObject* titleObject = Create("Title", &ribbon->transform(), Placement::Stretch(6.0f));
    engine::Text* titleText = AddText(*titleObject, title, 46, Palette::Foam);
    titleText->outline = true;
    titleText->outlineColor = Palette::Ink;
    titleText->outlineWidth = 3.0f;
    titleText->shadow = true;
    ShrinkToFit(*titleText);

    engine::GameObject* content = Create("Content", &card->transform(), Placement::Stretch(40.0f));
    // Overrides the size and position from Stretch: on the default 620 by 760 card the content is
    // 540 by 560.
    Rect(*content).sizeDelta = engine::Vector2(-80.0f, -200.0f);
    Rect(*content).anchoredPosition = engine::Vector2(0.0f, -40.0f);
    if (!subtitle.empty()) {
        engine::GameObject* line =
            Create("Subtitle", &content->transform(), Placement::Top(10, width - 100, 120));
        AddText(*line, subtitle, 30, Palette::Navy, engine::TextAnchor::UpperCenter, false);
    }

    engine::GameObject* close = Create("CloseButton", &card->transform(), Placement::Centered(0, 0, 96, 96));
    engine::RectTransform& closeRect = Rect(*close);
    // Both anchors sit on the card's corner, so the button follows it for any width and height.
    closeRect.anchorMin = closeRect.anchorMax = engine::Vector2(1.0f, 1.0f);
    closeRect.anchoredPosition = engine::Vector2(-26.0f, -26.0f);
    AddImage(*close, UIFactory::Shared::Circle(96), Palette::Coral);
    engine::GameObject* ring = Create("Ring", &close->transform(), Placement::Stretch());
    // The ring and the cross are decoration and take no touches, which leaves the circle image as
    // the button's target.
    AddImage(*ring, UIFactory::Shared::Ring(96, 7), Palette::Foam)->raycastTarget = false;
    engine::GameObject* cross = Create("Cross", &close->transform(), Placement::Stretch(26.0f));
    AddImage(*cross, UIFactory::Shared::Cross(44), Palette::Foam)->raycastTarget = false;
    auto* closeButton = close->AddComponent<engine::Button>();
    // Nothing is captured: the manager is looked up at the click, and without one the click does
    // nothing.
    closeButton->onClick.AddListener([] {
        if (UIManager::IsInstance()) UIManager::instance()->SetPopup(PopupType::None);
    });
    return &content->transform();
}
