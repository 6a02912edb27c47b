#pragma once
// One card of the fish list: a kept fish's picture, level gauge and abilities, with its
// upgrade bought by money or gems (or by a rewarded ad when the balance is short), or the
// locked look of a fish type not kept yet.

#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"

class UIItem_FishListAbility : public engine::Component {
public:
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> abilityText;
    void Set(std::shared_ptr<engine::Sprite> sprite, const std::string& text);
};

class UIItem_FishList : public engine::Component {
public:
    // Built by Build.
    engine::Handle<engine::GameObject> go_opened, go_locked;
    engine::Handle<engine::Image> bg, image, image_unique;
    std::array<engine::Color, 2> bgColor{engine::Color(0.86f, 0.95f, 1.0f, 1.0f),  // ordinary
                                         engine::Color(1.0f, 0.9f, 0.62f, 1.0f)};  // unique
    engine::Handle<engine::Button> upgradeButton, adsButton, maxButton;
    engine::Handle<engine::Image> upgradeImage;
    engine::Handle<engine::Text> upgradeText;
    std::array<engine::Handle<UIItem_FishListAbility>, 2> abilityItems;
    engine::Handle<engine::Image> gauge;
    engine::Handle<engine::Text> gaugeText, nameText;
    engine::Handle<engine::Image> img_locked;
    engine::Handle<engine::GameObject> go_openEffect;

    static constexpr float Height = 176.0f;
    void Build();

    void Initialize(::FishType type);
    void Refresh();
    void Open(bool effect);
    void ActiveEffect(bool effect);
    void RefreshAbility();
    // The two ways to buy the next level.
    void UpgradeByPrice();
    void UpgradeByAd();

    ::FishType FishType() const { return fishType; }
    // The text an ability entry reads on the card (empty for an unknown type).
    static std::string AbilityText(::FishType fish, int lv, FishAbilityType type, float ability);

private:
    int Level() const;
    ::FishType fishType = ::FishType::Fish_01;
    engine::RoutineHandle effectRoutine;
};
