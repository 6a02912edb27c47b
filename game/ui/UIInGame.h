#pragma once
// The sea HUD, the screen root of the InGame step: it builds and holds the stage progress
// bar (UIStage), the load gauge over the boat (UISpace), the pools of catch gauges over
// hooked fish (UIItem_FishingGauge, UIItem_FishingGaugeBig) and of "+1" labels
// (UIItem_FishGet), the option and mission buttons with the mission badge, and the store
// and offer panels it creates hidden for their own features to fill (their HUD slots).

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
#include "game/ui/UICongrats.h"
#include "game/ui/UIFollow.h"
#include "game/ui/UIItem_FishGet.h"
#include "game/ui/UIItem_FishingGauge.h"
#include "game/ui/UIItem_FishingGaugeBig.h"
#include "game/ui/UIItem_SpaceGauge.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UISpace.h"
#include "game/ui/UIStage.h"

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
    // Fades out (and lets touches pass through) the side pieces while a store sheet covers the
    // sea: the option and mission buttons, the aquarium button, the offer, the boost timers,
    // the gauges over the boat and the fish, and the event markers. They keep running underneath.
    void ShowSidePieces(bool shown);
    bool AreSidePiecesShown() const { return sidePiecesShown; }

    // The first stage's tutorial in words: what to do next (catch, sell, upgrade), above the
    // steering hint; empty once the tutorial is over.
    static std::string TutorialStepText(bool tutorial, int fishCount, bool loadFull, int money,
                                        bool storeOpen);
    std::string TutorialCaption() const;
    // Whether the first stage's tutorial runs (the sea sets it).
    std::function<bool()> tutorialReading;
    void Update() override;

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
    void KeepCaptionClearOfGauge(engine::Text& caption);

    engine::Handle<UISpace> uiSpace;
    engine::Handle<UIStage> uiStage;
    engine::Handle<engine::GameObject> followLayer;  // world-following items live here
    engine::Handle<engine::Text> tutorialCaption;
    bool sidePiecesShown = true;
    HandlePool<UIItem_FishGet> fishGetItems;
    HandlePool<UIItem_FishingGauge> items;
    HandlePool<UIItem_FishingGaugeBig> bigItems;
    bool built = false;
    std::vector<HudSlot> slots;
};
