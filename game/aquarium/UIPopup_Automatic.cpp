/*
 * Shows how long automatic collection runs now and after the next purchase, and grants it in
 * return for a rewarded ad. Build creates two alternative layouts, and OnEnter picks one from the
 * saved level each time the popup opens. A tap on the button goes through the ad service to
 * OnAdResult, which starts the collection, raises the level and closes the popup. The level lives
 * in the user data, so the popup keeps no copy that could go stale.
 */
#include "game/aquarium/UIPopup_Automatic.h"

#include "game/aquarium/AquariumManager.h"
#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
std::string Minutes(int minutes) {
    return std::to_string(minutes) + " Min";
}

// Returns the time text so that the caller can keep it; its "30 Min" is a placeholder until
// OnEnter writes the real value. At x -150 and 150 with a width of 210, two boxes leave 90 units
// between them, enough for the 60-unit arrow.
engine::Text* TimeBox(engine::Transform* parent, const std::string& name, float x, const std::string& caption,
                      const engine::Color& color) {
    engine::GameObject* box = UIFactory::Create(name, parent, Placement::Centered(x, -70, 210, 170));
    UIFactory::AddBorderedPanel(*box, color, Palette::DeepSea, 30.0f, 5.0f)->raycastTarget = false;
    engine::GameObject* label = UIFactory::Create("Caption", &box->transform(), Placement::Top(14, 200, 40));
    UIFactory::AddText(*label, caption, 26, Palette::Navy);
    engine::GameObject* time =
        UIFactory::Create("Time", &box->transform(), Placement::Centered(0, -18, 200, 70));
    return UIFactory::AddNumberText(*time, "30 Min", 46);
}
}  // namespace

void UIPopup_Automatic::Build() {
    engine::Transform* area = BuildCard(Title(), "Coins fly straight to your wallet, even while you fish");
    engine::GameObject* clock = UIFactory::Create("Clock", area, Placement::Centered(0, 90, 110, 110));
    UIFactory::AddImage(*clock, UIFactory::Shared::Circle(110), Palette::Sun)->raycastTarget = false;
    engine::GameObject* rim = UIFactory::Create("Rim", &clock->transform(), Placement::Stretch());
    UIFactory::AddImage(*rim, UIFactory::Shared::Ring(110, 9), Palette::Navy)->raycastTarget = false;
    engine::GameObject* hand =
        UIFactory::Create("Hand", &clock->transform(), Placement::Centered(14, 10, 48, 48));
    UIFactory::AddImage(*hand, UIFactory::Shared::Arrow(48), Palette::Navy)->raycastTarget = false;
    hand->transform().SetLocalEulerAngles(engine::Vector3(0, 0, 45.0f));

    // Each layout has its own full-size parent, so OnEnter can swap them with two SetActive calls.
    // The ad button hangs from the card area instead and stays available at the last level.
    engine::GameObject* levels = UIFactory::Create("Content", area, Placement::Stretch());
    currentTimeText = TimeBox(&levels->transform(), "Current", -150, "NOW", Palette::Foam);
    nextTimeText = TimeBox(&levels->transform(), "Next", 150, "NEXT TIME", Palette::Sun);
    engine::GameObject* arrow =
        UIFactory::Create("Arrow", &levels->transform(), Placement::Centered(0, -70, 60, 60));
    UIFactory::AddImage(*arrow, UIFactory::Shared::Arrow(60), Palette::Leaf)->raycastTarget = false;
    content = levels;

    engine::GameObject* top = UIFactory::Create("ContentMax", area, Placement::Stretch());
    currentMaxTimeText = TimeBox(&top->transform(), "CurrentMax", 0, "LONGEST", Palette::Sun);
    contentMax = top;

    claimAdsButton =
        UIFactory::CreateAdButton("ClaimAdsButton", area, Placement::Bottom(10, 340, 110), Palette::Leaf);
}

void UIPopup_Automatic::Initialize() {
    engine::Handle<UIPopup_Automatic> self(this);
    SetOnlyListener(claimAdsButton, [self] {
        UIPopup_Automatic* popup = self.Get();
        if (!popup) return;
        // Read at the tap rather than when the listener is set, so the ad placement follows levels
        // gained since then.
        const int level = UserDataManager::instance()->GetAquariumAutomaticLv();
        AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::AquariumAutomatic(level),
                                            [self](int result) {
                                                // The handle is resolved a second time because the
                                                // popup may have been destroyed while the ad was
                                                // playing.
                                                if (UIPopup_Automatic* p = self.Get()) p->OnAdResult(result);
                                            });
    });
}

void UIPopup_Automatic::OnEnter(const UIParameters&) {
    DataManager* data = DataManager::instance();
    const int level = UserDataManager::instance()->GetAquariumAutomaticLv();
    const int cur = data->GetAquariumAutomaticTime(level), next = data->GetAquariumAutomaticTime(level + 1);
    // A time of zero or less for level + 1 marks the current level as the last. With times of 30
    // and 60 and nothing after, level 0 shows 30 and 60, while level 1 shows 60 alone.
    const bool last = next <= 0;
    if (engine::GameObject* o = content.Get()) o->SetActive(!last);
    if (engine::GameObject* o = contentMax.Get()) o->SetActive(last);
    if (last) {
        if (engine::Text* t = currentMaxTimeText.Get()) t->text = Minutes(cur);
        return;
    }
    if (engine::Text* t = currentTimeText.Get()) t->text = Minutes(cur);
    if (engine::Text* t = nextTimeText.Get()) t->text = Minutes(next);
}

void UIPopup_Automatic::OnAdResult(int result) {
    if (result != 1) return;
    UserDataManager* user = UserDataManager::instance();
    UserDataManager::Transaction together(*user);
    // Collection starts before the level goes up, so this purchase runs for the time shown under
    // NOW. In the reverse order it would already get the longer one.
    AquariumManager::instance()->EnableAutomaticCollect();
    const int level = user->GetAquariumAutomaticLv();
    // At the last level the level stays put, and further ads keep granting the longest time.
    if (DataManager::instance()->GetAquariumAutomaticTime(level + 1) > 0)
        user->SetAquariumAutomaticLv(level + 1);
    UIManager::instance()->SetPopup(PopupType::None);
}
