#pragma once
// The big catch gauge over a hooked fish: its stars and the force-catch offer.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Tween.h"
#include "game/ui/UIItem_FishingGauge.h"

class UIItem_FishingGaugeBig : public UIItem_FishingGauge {
public:
    engine::Handle<engine::Button> forceCatchButton;
    engine::Handle<TweenScale> forceCatchTween;
    engine::Handle<engine::Text> gaugeText;
    std::vector<engine::Handle<engine::Image>> stars;

    void Initialize(engine::Transform* followTarget) override;
    // Follows its fish, but steps aside from the boat's load gauge, which is read as often.
    void LateUpdate() override;
    void SetGauge(float ratio) override;
    void SetStar(int star);
    void SetForceAd(std::function<void()> viewAds);
    std::string GaugeText() const;
    bool IsForceCatchShown() const;
    int ShownStars() const;
};
