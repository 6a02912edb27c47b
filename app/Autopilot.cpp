// Sections: the decisions - ads - the stuck check - steering - shared readings. The decisions
// themselves live by kind: AutopilotPopups, AutopilotSeaEvents, AutopilotItems, AutopilotDock,
// AutopilotPlans and AutopilotAquarium.

#include "app/Autopilot.h"

#include <limits>

#include "app/AutopilotCommon.h"
#include "app/NamedElement.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/HouseFullscreenAds.h"
#include "engine/sdk/Sdk.h"
#include "game/flow/GameStateDump.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITransition.h"

using namespace AutopilotCommon;

namespace {
constexpr float kAdCloseDelay = 0.5f;  // after the countdown, so the reward report is in
}  // namespace

// The decisions

const std::vector<Autopilot::Decision>& Autopilot::Decisions() {
    static const std::vector<Decision> decisions = {
        {"watch the ad on screen", &Autopilot::WatchAd},
        {"tend the aquarium", &Autopilot::TendAquarium},
        {"answer the popup", &Autopilot::AnswerPopups},
        {"take a box", &Autopilot::TakeBoxes},
        {"wait for the passage", &Autopilot::WaitForPassage},
        {"notice being stuck", &Autopilot::WatchForStuck},
        {"work at the dock", &Autopilot::WorkAtDock},
        {"take the instant offer", &Autopilot::TakeInstantOffer},
        {"search a shark or a wreck", &Autopilot::SearchSeaFinds},
        {"claim rewards", &Autopilot::ClaimRewards},
        {"force-catch a star fish", &Autopilot::ForceCatch},
        {"visit the aquarium", &Autopilot::VisitAquarium},
        {"sail the plan", &Autopilot::SailThePlan},
    };
    return decisions;
}

void Autopilot::Step() {
    Session* game = Session::IsInstance() ? Session::instance() : nullptr;
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    if (!game || !player || !UIManager::IsInstance() || !UIManager::instance()->Joystick()) return;
    Frame frame{*game, *player};
    if (game->CurrentGameStep() == GameStep::InGame && game->CurrentStage() && player->CurBoat())
        frame.stage = game->CurrentStage();
    frame.here = player->transform().position();
    if (const FishingLoad* load = LoadOf(*player)) {
        if (load->FishCount() > loadSeen) lastCatchAt = engine::Time::time();
        if (load->FishCount() != loadSeen) lastLoadChangeAt = engine::Time::time();
        loadSeen = load->FishCount();
    }
    if (const int stageNo = UserDataManager::instance()->StageNo(); stageNo != rescueStageNo) {
        rescueStageNo = stageNo;  // each stage's castaway gets its own tries
        rescueTries = 0;
        rescueAskedAt = -1.0f;
    }
    // A tap takes its frames: the finger goes down in one, rests, and is lifted.
    if (finger.FinishTap()) {
        lastDecision = "finish the tap";
        return;
    }
    SeeWhetherBought();
    for (const Decision& decision : Decisions())
        if ((this->*decision.decide)(frame)) {
            lastDecision = decision.name;
            return;
        }
}

// Ads

bool Autopilot::WatchAd(const Frame&) {
    engine::sdk::HouseAdNetwork* network =
        engine::sdk::Sdk::IsConfigured() ? engine::sdk::Sdk::HouseAds() : nullptr;
    engine::sdk::HouseFullscreenAds* ad = network ? network->ShowingAd() : nullptr;
    if (!ad) {
        adOverAt = -1.0f;
        return false;
    }
    Release();
    const float now = engine::Time::time();
    lastChangeTime = now;  // an ad is no stall
    if (!ad->IsCountdownOver()) return true;
    if (adOverAt < 0.0f) adOverAt = now;
    // The close button, once the countdown has paid the reward (headless ads close by
    // themselves; an ad drawn with no overlay to tap is closed as its close button would).
    if (now - adOverAt >= kAdCloseDelay && !finger.TapNamed("HouseAdCloseButton")) ad->Close();
    return true;
}

// The stuck check

bool Autopilot::WatchForStuck(const Frame& frame) {
    const Stage& stage = *frame.stage;
    const engine::Vector3& here = frame.here;
    const float now = engine::Time::time();
    const FishingLoad* load = LoadOf(frame.player);
    const int fishCount = load ? load->FishCount() : 0;
    // Only sales are the plan's progress: the aquarium's automatic collection, the instant offers
    // and the missions pay wherever the boat is, even a boat that is stuck.
    const EconomyLedger* ledger = EconomyLedger::IsInstance() ? EconomyLedger::instance() : nullptr;
    const int money = UserDataManager::instance()->Money();
    const int earnedAtSea = ledger ? static_cast<int>(ledger->EarnedBy(MoneySource::Dock) +
                                                      ledger->EarnedBy(MoneySource::MerchantShip))
                                   : money;
    // A boat that only rocks about one spot (jammed between the dock's pads) has not moved.
    const bool moved = engine::Vec::Distance(here, lastPosition) > StuckRadius;
    if (moved || fishCount != lastFishCount || earnedAtSea != lastMoney) {
        lastChangeTime = now;
        lastPosition = here;
        lastFishCount = fishCount;
        lastMoney = earnedAtSea;
        return false;
    }
    if (now - lastChangeTime < StuckSeconds) return false;
    ++stuckCount;
    lastChangeTime = now;
    std::string why = std::string("Autopilot stuck for 60 s while ") + PlanName(plan) + " (load " +
                      std::to_string(fishCount) + ", money " + std::to_string(money) + "): ";
    if (plan == Plan::Fish) {
        // The nearest zone gives nothing (out of reach or its fish escape): try another one.
        float nearest = std::numeric_limits<float>::max();
        int skip = -1;
        for (size_t i = 0; i < stage.fishZones.size(); ++i)
            if (const FishZone* zone = stage.fishZones[i].Get(); zone && zone->RemainFishCount() > 0) {
                float d = engine::Vec::Distance(zone->transform().position(), here);
                if (d < nearest) nearest = d, skip = static_cast<int>(i);
            }
        if (skip >= 0) skippedZones.push_back(skip);
        engine::Log::Info(why + "skipping fish zone " + std::to_string(skip));
    } else {
        avoidPlan = true;
        avoidUntil = now + StuckSeconds;
        engine::Log::Info(why + "the dock does not answer, fishing for a while");
    }
    return false;  // only bookkeeping: the plan below acts on it
}

// Steering

void Autopilot::Steer(const engine::Vector2& direction) {
    UIJoystick* joystick = UIManager::instance()->Joystick();
    if (!joystick) return;
    joystick->SetScriptedDirection(direction, true);
    holding = true;
}

void Autopilot::Release() {
    UIJoystick* joystick = UIManager::IsInstance() ? UIManager::instance()->Joystick() : nullptr;
    if (holding && joystick) joystick->SetScriptedDirection(engine::Vector2(0.0f), false);
    holding = false;
}

// Shared readings

namespace AutopilotCommon {

const FishingLoad* LoadOf(const PlayerController& player) {
    const Boat* boat = player.CurBoat();
    return boat ? boat->FishingLoad() : nullptr;
}

const char* PlanName(Autopilot::Plan plan) {
    switch (plan) {
        case Autopilot::Plan::Fish:
            return "fishing";
        case Autopilot::Plan::Sell:
            return "selling";
        case Autopilot::Plan::Upgrade:
            return "upgrading";
        case Autopilot::Plan::Shop:
            return "shopping";
        case Autopilot::Plan::Next:
            return "taking the next-stage zone";
        case Autopilot::Plan::Rescue:
            return "rescuing the castaway";
        case Autopilot::Plan::Merchant:
            return "selling to the merchant ship";
    }
    return "?";
}

bool IsAquariumKind(const BotPurchase& purchase) {
    return purchase.kind == BotPurchase::Kind::FishLevel || purchase.kind == BotPurchase::Kind::TankCapacity;
}

bool IsShopKind(const BotPurchase& purchase) {
    return purchase.kind == BotPurchase::Kind::Boat || purchase.kind == BotPurchase::Kind::Rod;
}

bool IsTransitionRunning() {
    UITransition* transition = UIManager::instance()->UITransition();
    return transition && transition->IsRunning();
}

bool IsShownNamed(std::string_view name) {
    const engine::Scene* scene = engine::Scene::Current();
    return scene && NamedElement::Find(*scene, name);
}

nlohmann::ordered_json DumpMember(std::string_view member, std::string_view parent) {
    return GameStateDump::Member(member, parent);
}

}  // namespace AutopilotCommon
