#pragma once
// The sea HUD, the screen root of the InGame step: the stage progress bar with its stars,
// reward icons and congratulation banners (UIStage), the load gauge over the boat
// (UISpace), the catch gauges over hooked fish (small, and big with stars and the
// force-catch offer), the "+1" labels rising from each catch, the option and mission
// buttons with the mission badge, and the store and offer panels it creates hidden for
// their own features to fill.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/HandlePool.h"
#include "game/data/SceneData.h"
#include "game/play/BuildContext.h"
#include "game/ui/Tween.h"
#include "game/ui/UIFollow.h"
#include "game/ui/UIRoot.h"

// The catch gauge over a hooked fish.
class UIItem_FishingGauge : public UIFollow {
public:
    engine::Handle<engine::Image> gaugeImage;
    // Follows `followTarget` (shown at once over it), or parks with none.
    void Initialize(engine::Transform* followTarget) override;
    virtual void SetGauge(float ratio);
    float Ratio() const;
};

class UIItem_FishingGaugeBig : public UIItem_FishingGauge {
public:
    engine::Handle<engine::Button> forceCatchButton;
    engine::Handle<TweenScale> forceCatchTween;
    engine::Handle<engine::Text> gaugeText;
    std::vector<engine::Handle<engine::Image>> stars;

    void Initialize(engine::Transform* followTarget) override;
    void SetGauge(float ratio) override;
    void SetStar(int star);
    void SetForceAd(std::function<void()> viewAds);
    std::string GaugeText() const;
    bool IsForceCatchShown() const;
    int ShownStars() const;
};

class UIItem_FishGet : public engine::Component {
public:
    float time = 0.8f;                      // seconds shown
    engine::Vector2 position{0.0f, 30.0f};  // canvas offset over the catch
    float rise = 70.0f;                     // canvas units it climbs while shown
    engine::Handle<engine::Text> text;
    engine::Handle<TweenScale> tween;

    void Initialize(const engine::Vector3& worldTarget, int add, std::function<void(UIItem_FishGet*)> end);
    void LateUpdate() override;
    std::string Label() const;

private:
    float curTime = 0.0f;
    engine::Vector3 target{0.0f};
    std::function<void(UIItem_FishGet*)> end;
};

class UIItem_SpaceGauge : public UIFollow {
public:
    void Initialize(engine::Transform* followTarget) override;
    engine::Handle<engine::Text> txt_count;
    engine::Handle<engine::Image> img_greenGauge, img_orangeGauge, img_redGauge;
    void SetGauge(int cur, int max);
};

class UISpace : public engine::Component {
public:
    engine::Handle<UIItem_SpaceGauge> item_spaceGauge;
    UIItem_SpaceGauge* Item_SpaceGauge() const { return item_spaceGauge.Get(); }
    // The player boat's load against its capacity.
    void SetGauge();
    void Follow(engine::Transform* boatTarget);
    // Reads the player boat's load (count, capacity); false while there is none.
    std::function<bool(int& count, int& capacity)> loadReading;
};

class UICongrats : public engine::Component {
public:
    float popupTime = 5.0f;
    void Active(bool active);
    bool IsShown() const { return gameObject().activeSelf(); }

private:
    engine::RoutineHandle hideRoutine;
};

class UIStage : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> gauges;
    std::vector<engine::Handle<engine::Image>> stars;  // three, each with a TweenScale
    std::vector<engine::Handle<engine::Image>> rewards;
    engine::Handle<UICongrats> congrats_half, congrats_full;

    void Initialize(float ratio, const StageReward& two, const StageReward& three);
    void SetGauge(float ratio);
    void DisableReward(int no, bool congrats);
    engine::Transform* GetRewardTransform(int no) const;

    bool IsStarLit(int no) const { return lit[no]; }
    int StarTweenPlays(int no) const { return tweenPlays[no]; }
    bool IsRewardShown(int no) const;

private:
    bool lit[3] = {false, false, false};
    int tweenPlays[3] = {0, 0, 0};
};

class UIInGame : public UIRoot {
public:
    // Built by Build (the editor content of this screen).
    engine::Handle<engine::GameObject> UIUpgrade, UIShop, UICostume, UIReward, UIAquariumButton,
        UIRewardTimeController, UIPowerupItem, UIIndicator;
    engine::Handle<engine::Button> OptionButton, MissionButton;
    engine::Handle<engine::GameObject> missionNotice;
    engine::Handle<TweenScale> missionNoticeTween;

    // Builds the HUD's objects under this root.
    void Build();

    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;
    void OnExit() override;

    UIItem_FishingGauge* GetFishingGauge(engine::Transform* target);
    UIItem_FishingGaugeBig* GetFishingGaugeBig(engine::Transform* target);
    void ReturnFishingGauge(UIItem_FishingGauge* item);
    void GenerateFishGetItem(const engine::Vector3& target, int add);
    void ReturnFishGetItem(UIItem_FishGet* item);
    void ActiveMissionNotice(bool active);
    void SetMissionButtonVisible(bool visible);

    UISpace* GetUISpace() const { return uiSpace.Get(); }
    // The features' slots: initialized with the HUD, opened and closed with it.
    void SetSlots(std::vector<HudSlot> hudSlots) { slots = std::move(hudSlots); }
    // One of the hidden panels by its object's name, or null.
    engine::GameObject* Panel(std::string_view name) const;
    // What the load gauge reads (the sea sets it; handed to UISpace when it is built).
    std::function<bool(int& count, int& capacity)> loadReading;
    UIStage* GetUIStage() const { return uiStage.Get(); }
    // Pool sizes (tests).
    size_t IdleGauges() const { return items.Count(); }
    size_t IdleBigGauges() const { return bigItems.Count(); }
    size_t IdleFishGetItems() const { return fishGetItems.Count(); }

private:
    UIItem_FishingGauge* CreateSmallGauge();
    UIItem_FishingGaugeBig* CreateBigGauge();
    UIItem_FishGet* CreateFishGet();
    engine::Transform* FollowLayer() const;

    engine::Handle<UISpace> uiSpace;
    engine::Handle<UIStage> uiStage;
    engine::Handle<engine::GameObject> followLayer;  // world-following items live here
    HandlePool<UIItem_FishGet> fishGetItems;
    HandlePool<UIItem_FishingGauge> items;
    HandlePool<UIItem_FishingGaugeBig> bigItems;
    bool built = false;
    std::vector<HudSlot> slots;
};
