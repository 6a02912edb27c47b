#pragma once
// The instant-offer button of the sea screen: it slides in from the left edge with the
// offer's look and amount and a draining gauge, and slides out again when the offer's time
// is up. Tapping it opens the offer popup and hides the button at once.

#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SceneData.h"
#include "game/ui/Tween.h"

class UIReward : public engine::Component {
public:
    static constexpr int InstanceRvTypeCount = 3;

    // Built by Install; element i for the InstanceRvType of value i.
    std::array<engine::Handle<engine::GameObject>, InstanceRvTypeCount> instanceRvObjects;
    std::array<engine::Handle<engine::Text>, InstanceRvTypeCount> instanceAmountTexts;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> gauge;
    engine::Handle<TweenPosition> openTween, closeTween;

    // Builds the button into the sea screen's reward panel.
    static UIReward* Install(engine::GameObject& panel);
    // The sea screen's button, or null.
    static UIReward* Find();

    void Initialize();
    // Shows the offer of `data` (nothing with none); a money amount is scaled by `ratio`.
    void Setting(const InstanceRVData* data, float ratio);
    // The sea screen closes: the button goes.
    void OnExit();
    void Click();
    void Update() override;

    // Where the paid-out money starts flying.
    engine::Transform* RewardTranform() const;

    // Queries.
    bool IsShown() const;
    InstanceRvType RewardType() const { return rewardType; }
    int RewardAmount() const { return rewardAmount; }
    float CurTime() const { return curTime; }
    std::string ShownAmount() const;

private:
    void Hide();
    float ShownX() const;
    float HiddenX() const;

    InstanceRvType rewardType = InstanceRvType::Money;
    int rewardAmount = 0;
    float curTime = 0.0f;
    float maxTime = 0.0f;
};
