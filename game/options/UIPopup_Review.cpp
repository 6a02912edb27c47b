/*
 * Asks for a star rating and sends the player on by the result: high ratings close the popup and
 * open the store page, others show thanks and a close button. OnEnter returns the card to its
 * unrated state, OnTouchStar lights the stars and brings in the rate button, and OnRate acts on
 * the choice. The rating has no field of its own; the lit stars are the record, and ShownStars
 * counts them.
 */
#include "game/options/UIPopup_Review.h"

#include "engine/core/Log.h"
#include "engine/sdk/UrlOpener.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;
using engine::Color;

namespace {
constexpr int kStoreRatingAbove = 3;  // ratings above this go to the store page
constexpr float kStarSize = 96.0f, kStarGap = 10.0f;
}  // namespace

void UIPopup_Review::Build() {
    engine::Transform* content =
        BuildCard(Title(), "How many stars would you give the game?", 620.0f, 700.0f);
    // Answered, not dismissed: the only way out before a rating is giving one.
    if (engine::Transform* cornerClose = transform().Find("Card/CloseButton"))
        engine::Scene::Current()->DestroyImmediate(&cornerClose->gameObject());
    // Five stars of 96 with four gaps of 10 make 520. The first centre is at -260 + 48 = -212 and
    // each next one 106 further, so the row runs -212, -106, 0, 106, 212 and is centred on the
    // card.
    const float rowWidth = StarCount * kStarSize + (StarCount - 1) * kStarGap;
    for (int i = 0; i < StarCount; ++i) {
        const float x = -rowWidth * 0.5f + kStarSize * 0.5f + static_cast<float>(i) * (kStarSize + kStarGap);
        engine::GameObject* slot =
            Create("Star" + std::to_string(i + 1), content, Placement::Centered(x, 70, kStarSize, kStarSize));
        engine::Image* empty = AddImage(*slot, Shared::Star(kStarSize), Color(0.25f, 0.3f, 0.42f, 0.45f));
        auto* button = slot->AddComponent<engine::Button>();
        button->targetGraphic = empty;
        // starButtons and go_stars grow together, so the same index means the same star in both;
        // Initialize and OnTouchStar count on that.
        starButtons.emplace_back(button);
        engine::GameObject* lit = Create("Lit", &slot->transform(), Placement::Stretch());
        engine::Image* litImage = AddImage(*lit, Shared::Star(kStarSize), Palette::Sun);
        // The lit star covers the slot, so it must let taps through to the button below, or a lit
        // star could not be chosen again.
        litImage->raycastTarget = false;
        go_stars.emplace_back(litImage);
    }

    engine::GameObject* result = Create("Result", content, Placement::Centered(0, -60, 500, 110));
    engine::Text* thanks = AddText(*result, "Thank you! We will keep making the game better.", 30,
                                   Palette::Navy, engine::TextAnchor::MiddleCenter, false);
    thanks->raycastTarget = false;
    go_result = result;

    // Before a choice the greyed rate button; after a low rating its close button beside it.
    engine::GameObject* disable = Create("RateDisabled", content, Placement::Bottom(20, 260, 100));
    AddPanel(*disable, Color(0.70f, 0.74f, 0.80f, 1.0f), 30.0f)->raycastTarget = false;
    AddText(*Create("Label", &disable->transform(), Placement::Stretch(6.0f)), "RATE", 40,
            Color(0.92f, 0.94f, 0.97f, 1.0f))
        ->raycastTarget = false;
    // The greyed panel and the real rate button share this place and are swapped by OnTouchStar.
    // They cover -270 to -10 and the close button 10 to 270, leaving 20 between.
    Rect(*disable).anchoredPosition.x = -140.0f;
    go_disable = disable;
    btn_rate = CreateButton("RateButton", content, Placement::Bottom(20, 260, 100), "RATE", Palette::Leaf);
    Rect(btn_rate->gameObject()).anchoredPosition.x = -140.0f;
    btn_close =
        CreateButton("ReviewClose", content, Placement::Bottom(20, 260, 100), "Close", Palette::Lagoon);
    Rect(btn_close->gameObject()).anchoredPosition.x = 140.0f;
}

void UIPopup_Review::Initialize() {
    engine::Handle<UIPopup_Review> self(this);
    for (size_t i = 0; i < starButtons.size(); ++i)
        SetOnlyListener(starButtons[i], [self, count = static_cast<int>(i) + 1] {
            if (UIPopup_Review* popup = self.Get()) popup->OnTouchStar(count);
        });
    SetOnlyListener(btn_rate, [self] {
        if (UIPopup_Review* popup = self.Get()) popup->OnRate();
    });
    SetOnlyListener(btn_close, [] { UIManager::instance()->SetPopup(PopupType::None); });
}

void UIPopup_Review::OnEnter(const UIParameters&) {
    for (const auto& star : go_stars)
        if (engine::Image* image = star.Get()) image->gameObject().SetActive(false);
    for (engine::GameObject* object : {go_result.Get(), btn_rate.Get() ? &btn_rate->gameObject() : nullptr,
                                       btn_close.Get() ? &btn_close->gameObject() : nullptr})
        if (object) object->SetActive(false);
    if (engine::GameObject* disable = go_disable.Get()) disable->SetActive(true);
}

void UIPopup_Review::OnTouchStar(int count) {
    // Sets each star both ways, so a lower second choice also darkens stars: after 5, a touch on 2
    // leaves indices 0 and 1 lit.
    for (size_t i = 0; i < go_stars.size(); ++i)
        if (engine::Image* image = go_stars[i].Get())
            image->gameObject().SetActive(static_cast<int>(i) < count);
    if (engine::GameObject* disable = go_disable.Get()) disable->SetActive(false);
    if (engine::Button* rate = btn_rate.Get()) rate->gameObject().SetActive(true);
}

int UIPopup_Review::ShownStars() const {
    int shown = 0;
    // Reads each lit star's own active flag, the one OnTouchStar sets; stars whose handle is empty
    // are not counted.
    for (const auto& star : go_stars)
        if (engine::Image* image = star.Get(); image && image->gameObject().activeSelf()) ++shown;
    return shown;
}

void UIPopup_Review::OnRate() {
    // Taken once at the start, so the branch and the analytics event use the same number. Reached
    // through the rate button it is at least 1, as that button appears after a star is touched.
    const int stars = ShownStars();
    if (stars > kStoreRatingAbove) {
        UIManager::instance()->SetPopup(PopupType::None);
        engine::sdk::UrlOpener::Get().OpenURL(storePageUrl);
    } else {
        if (engine::GameObject* result = go_result.Get()) result->SetActive(true);
        if (engine::Button* close = btn_close.Get()) close->gameObject().SetActive(true);
    }
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::ReviewId(stars));
}
