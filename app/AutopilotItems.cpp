// The autopilot and the sea's power-up boxes: it takes what a stage gives away, and a paid box
// when its boost pays for itself (BotBoxes), by ad, gems or money.

#include "app/Autopilot.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/AutopilotCommon.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/dock/ShopArea.h"
#include "game/items/ItemManager.h"
#include "game/items/Item_Box.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/FishZone.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/services/AnalyticsCatalog.h"

using namespace AutopilotCommon;

namespace {
constexpr float kDetour = 30.0f;            // world units: farther boxes are not worth leaving the fish for
constexpr float kBoxAdWait = 12.0f;         // seconds a box's ad may take before the panel is left
constexpr float kBoxLookSeconds = 1.0f;     // landed boxes are weighed once a second
constexpr float kMostCatchSeconds = 45.0f;  // fish slower than this are not fished for at all
}  // namespace

BoxSituation Autopilot::SituationFor(ItemType type, const engine::Vector3& here) {
    BoxSituation situation;
    situation.type = type;
    situation.seaPerMinute = Earnings().seaPerMinute;
    if (ItemManager::IsInstance())
        if (const ItemRvData* data = ItemManager::instance()->GetItemRvData(type))
            situation.boostSeconds = static_cast<float>(data->Time);
    Session* game = Session::instance();
    const Stage* stage = game->CurrentStage();
    if (const FishingLoad* load =
            PlayerController::IsInstance() ? LoadOf(*PlayerController::instance()) : nullptr)
        situation.roomLeft = std::max(0, load->Capacity() - load->FishCount());
    if (!stage) return situation;
    const float speed = std::max(0.5f, game->GetBoatSpeed());
    const float power = game->GetFishingPower();
    auto flat = [](const engine::Vector3& v) { return engine::Vector3(v.x, 0.0f, v.z); };
    float nearest = std::numeric_limits<float>::max();
    for (const auto& handle : stage->fishZones) {
        const FishZone* zone = handle.Get();
        if (!zone || zone->RemainFishCount() <= 0 || !game->IsInsideStage(zone->transform().position()))
            continue;
        const FishData* fish = DataManager::instance()->GetFishData(zone->FishType());
        const float catchTime = !fish || power <= 0.0f ? 0.0f : fish->Power / std::max(0.01f, power);
        if (catchTime > kMostCatchSeconds) continue;
        situation.fishLeft += zone->RemainFishCount();
        const float distance = engine::Vec::Distance(flat(here), flat(zone->transform().position()));
        if (distance < nearest) nearest = distance, situation.catchSeconds = catchTime;
    }
    // The load's round trip: out here and back to the dock to sell.
    if (const ShopArea* dock = ShopArea::Of(stage))
        if (engine::GameObject* sell = dock->Zone(DockZone::Sell))
            situation.tripSeconds =
                2.0f * engine::Vec::Distance(flat(here), flat(sell->transform().position())) / speed;
    return situation;
}

BoxAnswer Autopilot::AnswerFor(ItemType type, const BoxPrice& price, const engine::Vector3& here) {
    if (price.free) return BoxAnswer::Free;
    const BoxSituation situation = SituationFor(type, here);
    const float worth = BotBoxes::Worth(situation);
    if (worth <= 0.0f) return BoxAnswer::Leave;
    const bool ad = WatchesAds() && ads.Accepts(Varnel::AdPlacement::Item(type), engine::Time::time());
    UserDataManager* user = UserDataManager::instance();
    return BotBoxes::Answer(worth, situation.seaPerMinute, price, ad, user->Money(), user->Gem());
}

bool Autopilot::TakeBoxes(const Frame& frame) {
    // The power-up panel on screen and what it asks for the item it offers.
    const nlohmann::ordered_json offer = DumpMember("offer", "items");
    if (!offer.is_object()) return false;
    const std::optional<ItemType> type = TryParseEnum<ItemType>(offer.value("ItemType", std::string()));
    const std::optional<PriceType> priceType =
        TryParseEnum<PriceType>(offer.value("PriceType", std::string()));
    if (!type || !priceType) return false;
    const BoxPrice price{offer.value("free", false), *priceType, offer.value("price", 0)};
    const int offeredId = offer.value("id", 0);
    // The panel slides in over the banner: its buttons are answered once a finger reaches them.
    if (price.free) {
        if (!finger.CanTap("PowerupFreeClaimButton")) return false;
        engine::Log::Info("Autopilot takes the free " + EnumName(*type));
        Release();
        finger.TapNamed("PowerupFreeClaimButton");
        return true;
    }
    // A paid merchant ship's service is not bought: the dock buys the same fish.
    if (*type == ItemType::MerchantShip) return false;
    const float now = engine::Time::time();
    if (boxAnsweredId == offeredId) {
        // Its ad is on, or it was left: after a while the panel is shut (the box stays at sea).
        if (now - boxAnsweredAt < kBoxAdWait) return false;
        return finger.TapNamed("PowerupExitButton");  // a tap takes its frame
    }
    const BoxAnswer answer = AnswerFor(*type, price, frame.here);
    const char* button = answer == BoxAnswer::Ad      ? "PowerupAdsClaimButton"
                         : answer == BoxAnswer::Price ? "PowerupPriceClaimButton"
                                                      : "PowerupExitButton";
    if (!finger.CanTap(button)) return false;
    boxAnsweredId = offeredId;
    boxAnsweredAt = now;
    Release();
    if (answer == BoxAnswer::Leave) {
        engine::Log::Info("Autopilot leaves the " + EnumName(*type) + " box");
    } else {
        ++boxesTaken;
        engine::Log::Info("Autopilot takes the " + EnumName(*type) + " box " +
                          (answer == BoxAnswer::Ad
                               ? "for an ad"
                               : "for " + std::to_string(price.price) + " " + EnumName(price.priceType)));
    }
    finger.TapNamed(button);
    return true;
}

std::optional<engine::Vector3> Autopilot::BoxNearby(const engine::Vector3& here) {
    if (!ItemManager::IsInstance() || !Session::instance()->CurrentStage()) return std::nullopt;
    const float now = engine::Time::time();
    if (now - boxesLookedAt < kBoxLookSeconds) return boxWorthDetour;
    boxesLookedAt = now;
    boxWorthDetour.reset();
    float best = kDetour;
    for (Item_Box* box : ItemManager::instance()->Boxes()) {
        // One left in the panel is not sailed for again.
        if (!box->IsLanded() || box->GetInstanceID() == boxAnsweredId) continue;
        const engine::Vector3 p = box->transform().position();
        const float d =
            engine::Vec::Distance(engine::Vector3(p.x, 0, p.z), engine::Vector3(here.x, 0, here.z));
        const Item::OfferTerms terms = box->GetOfferTerms();
        if (d >= best || AnswerFor(box->ItemType(), BoxPrice{terms.free, terms.priceType, terms.price},
                                   here) == BoxAnswer::Leave)
            continue;
        best = d;
        boxWorthDetour = p;
    }
    return boxWorthDetour;
}
