// The autopilot and the sea's power-up boxes: it takes what a stage gives away, and a paid box
// when its boost pays for itself (BotBoxes), by ad, gems or money.

#include "app/Autopilot.h"

#include <algorithm>
#include <limits>

#include "app/AutopilotCommon.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/dock/ShopArea.h"
#include "game/flow/GameManager.h"
#include "game/items/ItemManager.h"
#include "game/items/Item_Box.h"
#include "game/items/UIPowerupItem.h"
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
    GameManager* game = GameManager::instance();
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

BoxAnswer Autopilot::AnswerFor(const Item& item, const engine::Vector3& here) {
    const Item::OfferTerms terms = item.GetOfferTerms();
    const BoxPrice price{terms.free, terms.priceType, terms.price};
    if (price.free) return BoxAnswer::Free;
    const BoxSituation situation = SituationFor(item.ItemType(), here);
    const float worth = BotBoxes::Worth(situation);
    if (worth <= 0.0f) return BoxAnswer::Leave;
    const bool ad =
        WatchesAds() && ads.Accepts(Varnel::AdPlacement::Item(item.ItemType()), engine::Time::time());
    UserDataManager* user = UserDataManager::instance();
    return BotBoxes::Answer(worth, situation.seaPerMinute, price, ad, user->Money(), user->Gem());
}

bool Autopilot::TakeBoxes(const Frame& frame) {
    UIPowerupItem* panel = UIPowerupItem::Find();
    Item* offered = panel && panel->IsShown() ? panel->OfferedItem() : nullptr;
    if (!offered) return false;
    const Item::OfferTerms terms = offered->GetOfferTerms();
    if (terms.free) {
        if (!panel->freeClaimButton.Get()) return false;
        engine::Log::Info("Autopilot takes the free " + EnumName(offered->ItemType()));
        Release();
        panel->freeClaimButton->Press();
        return true;
    }
    // A paid merchant ship's service is not bought: the dock buys the same fish.
    if (offered->ItemType() == ItemType::MerchantShip) return false;
    const float now = engine::Time::time();
    if (boxAnsweredId == offered->GetInstanceID()) {
        // Its ad is on, or it was left: after a while the panel is shut (the box stays at sea).
        if (now - boxAnsweredAt < kBoxAdWait) return false;
        if (panel->exitButton.Get()) panel->exitButton->Press();
        return false;
    }
    boxAnsweredId = offered->GetInstanceID();
    boxAnsweredAt = now;
    const BoxAnswer answer = AnswerFor(*offered, frame.here);
    engine::Button* button = answer == BoxAnswer::Ad      ? panel->adsClaimButton.Get()
                             : answer == BoxAnswer::Price ? panel->priceClaimButton.Get()
                                                          : panel->exitButton.Get();
    if (!button) return false;
    Release();
    if (answer == BoxAnswer::Leave) {
        engine::Log::Info("Autopilot leaves the " + EnumName(offered->ItemType()) + " box");
    } else {
        ++boxesTaken;
        engine::Log::Info("Autopilot takes the " + EnumName(offered->ItemType()) + " box " +
                          (answer == BoxAnswer::Ad
                               ? "for an ad"
                               : "for " + std::to_string(terms.price) + " " + EnumName(terms.priceType)));
    }
    button->Press();
    return true;
}

std::optional<engine::Vector3> Autopilot::BoxNearby(const engine::Vector3& here) {
    if (!ItemManager::IsInstance() || !GameManager::instance()->CurrentStage()) return std::nullopt;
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
        if (d >= best || AnswerFor(*box, here) == BoxAnswer::Leave) continue;
        best = d;
        boxWorthDetour = p;
    }
    return boxWorthDetour;
}
