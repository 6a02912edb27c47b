/*
 * Runs a spot on the sea that pays a reward for a search. Marker and trigger both lead to
 * OpenPopup, which hands the popup a success callback; Success then counts the mission, books and
 * grants the reward and destroys the spot. This shared flow asks KindOf and AnalyticsId for what
 * differs, so the shark and the wreck supply just their own values.
 */
#include "game/events/Item_SearchSpot.h"

#include <functional>

#include "engine/physics/Collider.h"
#include "game/events/SeaEventMarker.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/UIManager.h"

namespace {
// Every type but Shark counts as the wreck, so a third kind of spot would need its own case here.
SeaEvent SeaEventOf(::ItemType type) {
    return type == ::ItemType::Shark ? SeaEvent::Shark : SeaEvent::WreckedShip;
}
}  // namespace

void Item_SearchSpot::Initialize(::ItemType type) {
    Item::Initialize(type);
    EconomyLedger::Met(SeaEventOf(type));
    engine::Handle<Item_SearchSpot> self(this);
    SeaEventMarker::Show(KindOf().marker, transform(), [self] {
        if (Item_SearchSpot* spot = self.Get()) spot->OpenPopup();
    });
}

void Item_SearchSpot::OnTriggerEnter(engine::Collider& other) {
    // Only the player's boat searches; what else floats by is not a visit.
    if (Sea::IsPlayer(other.gameObject())) OpenPopup();
}

void Item_SearchSpot::OpenPopup() {
    engine::Handle<Item_SearchSpot> self(this);
    std::function<void()> success = [self] {
        if (Item_SearchSpot* spot = self.Get()) spot->Success();
    };
    UIManager::instance()->SetPopup(KindOf().popup, {KindOf().placement, rewardType, rewardCount, success});
    // Switched off when the marker opened the popup too, so sailing in afterwards does not open it
    // again; the marker still can.
    if (auto* trigger = gameObject().GetComponent<engine::Collider>()) trigger->SetEnabled(false);
}

void Item_SearchSpot::Success() {
    Session* game = Session::instance();
    // Held to the end of the method, so it spans both the mission signal and GetResource.
    UserDataManager::Transaction together(*UserDataManager::instance());  // the reward and the mission count
    game->Signals().MissionProgress.Raise(KindOf().mission, 1);
    // The search is paid for with an ad.
    if (rewardType == PriceType::Money) EconomyLedger::Earned(MoneySource::Ads, rewardCount);
    EconomyLedger::Taken(SeaEventOf(ItemType()));
    EconomyLedger::Paid(SeaEventOf(ItemType()), rewardType, rewardCount);
    game->GetResource(rewardType, rewardCount, EffectType::UIFlyMoney, &transform(), true, true, 0.01f);
    SeaEventMarker::Hide(KindOf().marker, transform());
    Varnel::AnalyticsCatalog::Design(AnalyticsId(game->LogStageString(30)));
    // Comes last, as the lines above still use this spot's fields and transform.
    gameObject().scene().Destroy(&gameObject());
}

void Item_SearchSpot::OnDestroy() {
    // A spot that goes with its stage takes its marker along.
    SeaEventMarker::Hide(KindOf().marker, transform());
}

Item_SearchSpot::Kind Item_Shark::KindOf() const {
    // Filled by position: item type, popup, ad placement, mission, marker. Show and Hide each ask
    // for the marker anew, so it must stay the same for the spot's whole life.
    return {::ItemType::Shark, PopupType::Shark, Varnel::AdPlacement::Shark(), ExplainType::Mission_Shark,
            IndicatorKind::Shark};
}
std::string Item_Shark::AnalyticsId(const std::string& stageText) const {
    return Varnel::AnalyticsCatalog::SearchSharkId(stageText);
}

Item_SearchSpot::Kind Item_WreckedShip::KindOf() const {
    return {::ItemType::WreckedShip, PopupType::Wreckedship, Varnel::AdPlacement::Wreckedship(),
            ExplainType::Mission_WreckedShip, IndicatorKind::WreckedShip};
}
std::string Item_WreckedShip::AnalyticsId(const std::string& stageText) const {
    return Varnel::AnalyticsCatalog::SearchWreckedshipId(stageText);
}
