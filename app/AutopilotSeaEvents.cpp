// The autopilot and the sea events: the merchant ship, the castaway, the shark and the wreck,
// and the instant offer.

#include "app/Autopilot.h"

#include <limits>
#include <optional>
#include <string>

#include "app/AutopilotCommon.h"
#include "app/NamedElement.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Sell.h"
#include "game/events/Item_Character.h"
#include "game/events/Item_SearchSpot.h"
#include "game/events/SeaEventMarker.h"
#include "game/merchant/Item_MerchantShip.h"
#include "game/merchant/Item_MerchantShip_Control.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopup_Search.h"

using namespace AutopilotCommon;

// Sea events

// A ship waits at the spot and is not about to leave.
bool Autopilot::MerchantBuys(const Item_MerchantShip& spot) {
    const Item_MerchantShip_Control* ship = spot.Ship();
    return ship && ship->ShipState() == Item_MerchantShip_Control::State::Wait && !spot.IsDeparturePending();
}

std::vector<Item_MerchantShip*> Autopilot::MerchantSpots(const Stage& stage) const {
    const uint64_t revision = engine::Transform::ParentRevision();
    if (merchantSpotsStage.Get() != &stage || merchantSpotsRevision != revision) {
        merchantSpots.clear();
        for (Item_MerchantShip* spot : stage.gameObject().GetComponentsInChildren<Item_MerchantShip>(true))
            merchantSpots.emplace_back(spot);
        merchantSpotsStage = &stage;
        merchantSpotsRevision = revision;
    }
    // What a walk of the stage would give now: the spots not being destroyed whose objects
    // are active in the hierarchy.
    std::vector<Item_MerchantShip*> spots;
    if (!stage.gameObject().activeInHierarchy()) return spots;
    for (const engine::Handle<Item_MerchantShip>& handle : merchantSpots)
        if (Item_MerchantShip* spot = handle.Get();
            spot && !spot->IsDestroying() && spot->gameObject().activeInHierarchy())
            spots.push_back(spot);
    return spots;
}

Item_MerchantShip* Autopilot::MerchantToSell(const Stage& stage, const engine::Vector3& here) const {
    const ShopArea* dock = ShopArea::Of(&stage);
    engine::GameObject* sell = dock ? dock->Zone(DockZone::Sell) : nullptr;
    float nearest =
        sell ? engine::Vec::Distance(sell->transform().position(), here) : std::numeric_limits<float>::max();
    Item_MerchantShip* best = nullptr;
    if (engine::Time::time() < merchantShunnedUntil) return best;
    for (Item_MerchantShip* spot : MerchantSpots(stage)) {
        if (!MerchantBuys(*spot)) continue;
        const bool bought = spot->SpotState() == Item_MerchantShip::State::ActiveExit ||
                            spot->SpotState() == Item_MerchantShip::State::ActiveEnter;
        const bool free = spot->PriceType() == PriceType::Free || spot->Price() <= 0;
        if (!bought && !free) continue;
        const float distance = engine::Vec::Distance(spot->transform().position(), here);
        if (distance < nearest) {
            nearest = distance;
            best = spot;
        }
    }
    return best;
}

bool Autopilot::AnswerRescue() {
    if (!WatchesAds()) return false;
    UIPopup* popup = UIManager::instance()->OpenPopup();
    if (!popup || !NamedElement::Find(popup->transform(), "RescueButton")) return false;
    const float now = engine::Time::time();
    if (rescueAskedAt >= 0.0f && now - rescueAskedAt < RescueAdWait) return true;  // the ad is on
    if (rescueAskedAt >= 0.0f || rescueTries >= MaxRescueTries) {
        rescueAskedAt = -1.0f;
        return false;  // no answer came: the popup is closed like any other
    }
    ++rescueTries;
    rescueAskedAt = now;
    engine::Log::Info("Autopilot rescues the castaway");
    finger.TapNamed(popup->transform(), "RescueButton");
    return true;
}

bool Autopilot::WaitForPassage(const Frame& frame) {
    if (frame.stage) return false;
    Release();
    lastChangeTime = engine::Time::time();  // the passage moves by itself
    return true;
}

// The shark, the wreck and the instant offer

namespace {
constexpr float kOfferAdWait = 12.0f;         // seconds the ad of a search or offer may take
constexpr float kSearchRetrySeconds = 30.0f;  // between two taps at a find's marker
}  // namespace

bool Autopilot::AnswerAdOffer() {
    UIManager* ui = UIManager::instance();
    UIPopup* open = ui->OpenPopup();
    std::string placement;
    const char* claim = nullptr;
    int* asked = nullptr;
    nlohmann::ordered_json offered = DumpMember("instantOffer");
    if (auto* search = dynamic_cast<UIPopup_Search*>(open)) {
        placement = search->AdsType();
        claim = "SearchClaim";
        asked = &searchesAsked;
    } else if (std::optional<InstanceRvType> type =
                   offered.is_object() && offered["popup"].is_string()
                       ? TryParseEnum<InstanceRvType>(offered["popup"].get<std::string>())
                       : std::nullopt) {
        placement = Varnel::AdPlacement::Instance(*type);
        claim = "InstanceRvClaimButton";
        asked = &offersAsked;
    } else {
        adOfferAskedAt = -1.0f;
        return false;
    }
    const float now = engine::Time::time();
    if (adOfferAskedAt >= 0.0f) {
        if (now - adOfferAskedAt < kOfferAdWait) return true;  // the ad is on
        adOfferAskedAt = -1.0f;
        return false;  // no answer came: the popup is closed like any other
    }
    if (!open || !NamedElement::Find(open->transform(), claim) || !WatchesAds() ||
        !ads.Accepts(placement, now))
        return false;
    adOfferAskedAt = now;
    ++*asked;
    engine::Log::Info("Autopilot watches an ad for " + placement);
    finger.TapNamed(open->transform(), claim);
    return true;
}

bool Autopilot::TakeInstantOffer(const Frame& frame) {
    if (frame.player.InShop() || !WatchesAds()) return false;
    nlohmann::ordered_json offered = DumpMember("instantOffer");
    if (!offered.is_object() || !offered["button"].is_object()) return false;
    const std::optional<InstanceRvType> type =
        TryParseEnum<InstanceRvType>(offered["button"].value("InstanceRvType", std::string()));
    if (!type || !ads.Accepts(Varnel::AdPlacement::Instance(*type), engine::Time::time()) ||
        !IsShownNamed("RewardButton"))
        return false;
    engine::Log::Info("Autopilot taps the instant offer (" + EnumName(*type) + " " +
                      std::to_string(offered["button"].value("RewardAmount", 0)) + ")");
    Release();
    finger.TapNamed("RewardButton");
    return true;
}

bool Autopilot::SearchSeaFinds(const Frame& frame) {
    const float now = engine::Time::time();
    // A tap at the marker from wherever the boat is, before the stage is left: not while docked.
    if (!frame.stage || frame.stage->Tutorial || frame.player.InShop() || !WatchesAds()) return false;
    for (Item_SearchSpot* spot : frame.stage->gameObject().GetComponentsInChildren<Item_SearchSpot>()) {
        const bool shark = spot->ItemType() == ItemType::Shark;
        const IndicatorKind marker = shark ? IndicatorKind::Shark : IndicatorKind::WreckedShip;
        engine::Button* button = SeaEventMarker::ButtonOf(marker, spot->transform());
        // A find whose ad did not pay is tried again only after a while.
        auto tapped = searchTappedAt.find(spot->GetInstanceID());
        if (!button || (tapped != searchTappedAt.end() && now - tapped->second < kSearchRetrySeconds))
            continue;
        const std::string placement =
            shark ? Varnel::AdPlacement::Shark() : Varnel::AdPlacement::Wreckedship();
        if (!ads.Accepts(placement, now)) continue;
        searchTappedAt[spot->GetInstanceID()] = now;
        engine::Log::Info(std::string("Autopilot searches the ") + (shark ? "shark" : "wreck"));
        Release();
        finger.TapOn(button->transform());
        return true;
    }
    return false;
}
