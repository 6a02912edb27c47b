#pragma once
// The aquarium screen, the root of the Aquarium step: the capacity gauge with its upgrade
// button (UISpace_Aquarium), the automatic-collection button and its timer, the fish-list
// button with its new-fish notice, the way back to the sea, the tutorial finger, and the
// floating "+N" labels of collected coins.

#include <array>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICameraLayer.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIRoot.h"

// The capacity gauge: coins waiting against the tank's capacity.
class UISpace_Aquarium : public engine::Component {
public:
    engine::Handle<engine::Button> upgradeButton;        // opens the capacity popup
    std::array<engine::Handle<engine::Image>, 3> gauge;  // below 70 %, 70 % to below 100 %, full
    engine::Handle<engine::Text> text;
    int prevCount = 0;
    int maxCount = 0;

    void Initialize();
    void SetGauge();
    void SetRatio(float ratio);
    void Refresh(int add) { (void)add; }  // the gauge follows SetGauge only
};

class UIAquarium : public UIRoot {
public:
    // Built by Build.
    engine::Handle<UISpace_Aquarium> uiSpace;
    engine::Handle<engine::Button> autoCollectButton, claimButton, exitButton, fishUpgradeButton;
    engine::Handle<engine::GameObject> autoCollectObject;  // shown while automatic collection is off
    engine::Handle<engine::GameObject> collectingObject, autoGauge;
    engine::Handle<engine::Text> collectingTime;
    engine::Handle<engine::GameObject> noti_new;
    engine::Handle<engine::GameObject> go_aquariumTutorialFinger;
    engine::Handle<engine::UICameraLayer> tutorialCoins;  // the coins drawn bright over the dim

    void Build();

    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;
    void Update() override;
    void OnExit() override;

    void RefreshAutomaticTime(int64_t sec);
    void ActiveTutorialFinger(bool active);
    // The tutorial's dim lies over the tank only: under this screen's buttons and gauge, and
    // under the coins, which the tutorial camera draws again over it.
    void PlaceTutorialFocus(bool active, engine::Camera* coinsCamera);
    void GenerateFishGetItem(const engine::Vector3& position, int add);
    void ReturnFishGetItem(UIItem_FishGet* item);

    UISpace_Aquarium* UISpace() const { return uiSpace.Get(); }
    // "{0:D2}: {1:D2}" of minutes and seconds (the blank after the colon is the game's).
    static std::string AutomaticTimeText(int64_t sec);
    size_t IdleFishGetItems() const { return fishGetItems.size(); }

private:
    // The bottom row (back to sea, the fish list, automatic collection) stands clear above
    // the banner, whose height follows the window.
    void FitAboveBanner();
    bool fittedToBanner = false;  // the banner was showing when the row was last fitted
    UIItem_FishGet* CreateFishGet();
    static void ShowJoystick(bool shown);

    std::vector<engine::Handle<UIItem_FishGet>> fishGetItems;
    int focusHome = -1;  // the focus background's place among its siblings while it is moved here
    bool built = false;
};
