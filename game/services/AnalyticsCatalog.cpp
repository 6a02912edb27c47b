/*
 * Builds the text of the game's analytics events and hands them to the analytics and publisher
 * SDKs. The id builders only join strings, and callers pass the result to Design or, for
 * placements, to the rewarded-ad request. The stage events take raw stage numbers instead and
 * format them here, so both SDKs are told the same level for one stage. Nothing is stored between
 * calls; attempt counts and stage numbers come from the caller each time.
 */
#include "game/services/AnalyticsCatalog.h"

#include <cstdio>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/Mediation.h"
#include "engine/sdk/Publisher.h"

namespace Varnel {
namespace sdk = engine::sdk;

// Texts inside ids -------------------------------------------------------------------

std::string AnalyticsCatalog::LogStageString(int stageNoReal, int goldStageNo, int over) {
    // This test comes first, so past the limit the golden suffix is dropped too: with over 30,
    // stage 30 gives "Stage30" and stage 31 gives "Stage30over". Below it a goldStageNo of 0
    // already counts as golden, so 12 and 0 give "Stage12_G".
    if (over < stageNoReal) return "Stage" + std::to_string(over) + "over";
    return "Stage" + std::to_string(stageNoReal) + (goldStageNo >= 0 ? "_G" : "");
}

std::string AnalyticsCatalog::ProgressionText(int stageNoReal, bool golden) {
    char digits[16];
    // Padding to three digits makes the texts sort in stage order: 7 gives "Level007", and a
    // golden 8 gives "Level007_G". Larger numbers simply grow, and 16 bytes hold any int.
    std::snprintf(digits, sizeof digits, "%03d", ReportedLevel(stageNoReal, golden));
    return std::string("Level") + digits + (golden ? "_G" : "");
}

// The same level as ProgressionText but without padding: a golden 8 gives "7_G".
std::string AnalyticsCatalog::StageNoText(int stageNoReal, bool golden) {
    return std::to_string(ReportedLevel(stageNoReal, golden)) + (golden ? "_G" : "");
}

const char* AnalyticsCatalog::ClaimName(ClaimKind kind) {
    switch (kind) {
        case ClaimKind::RV:
            return "RV";
        case ClaimKind::Money:
            return "Money";
        case ClaimKind::Gem:
            return "Gem";
    }
    // Reached only by a value outside the enumerators. The callers append the result to a
    // std::string, which needs a valid pointer, so this is empty text and not null.
    return "";
}

// Design-event ids -------------------------------------------------------------------

std::string AnalyticsCatalog::TutorialStepId(int step) {
    return "Tutorial:Step" + std::to_string(step);
}

std::string AnalyticsCatalog::TutorialCatchId(int catchCount) {
    return "Tutorial:Step1:" + std::to_string(catchCount);
}

std::string AnalyticsCatalog::UpgradeId(UpgradeType type, int level, const std::string& stageText,
                                        bool byAd) {
    return "Upgrade:" + EnumName(type) + ":" + (byAd ? "RV" : "Normal") + ":Lv" + std::to_string(level) +
           ":" + stageText;
}

std::string AnalyticsCatalog::ItemId(ItemType type, ClaimKind kind, const std::string& stageText) {
    return "Item:" + EnumName(type) + ":" + ClaimName(kind) + ":" + stageText;
}

std::string AnalyticsCatalog::InstanceRvId(InstanceRvType type) {
    return "InstanceRV:" + EnumName(type);
}

std::string AnalyticsCatalog::ShopItemId(ShopItemType page, const std::string& itemName, ClaimKind kind) {
    return EnumName(page) + ":" + itemName + ":" + ClaimName(kind);
}

std::string AnalyticsCatalog::FishUpgradeId(ClaimKind kind, FishType fish, int levelBefore) {
    // The std::string wrapper is needed because a literal and the const char* from ClaimName
    // cannot be added. A levelBefore of 0 is sent as 2.
    return std::string("FishUpgrade:") + ClaimName(kind) + ":" + EnumName(fish) + ":" +
           std::to_string(levelBefore + 2);
}

std::string AnalyticsCatalog::DailyMissionId(int day, ExplainType mission) {
    return "DailyMission:Day" + std::to_string(day) + ":" + EnumName(mission);
}

// Sending ----------------------------------------------------------------------------

void AnalyticsCatalog::Design(const std::string& eventId) {
    sdk::AnalyticsSdk::Get().NewDesignEvent(eventId);
}

void AnalyticsCatalog::Design(const std::string& eventId, float value) {
    sdk::AnalyticsSdk::Get().NewDesignEvent(eventId, value);
}

void AnalyticsCatalog::StageStarted(int stageNoReal, bool golden, int attemptBeforeRaise) {
    // The counter is read before it is raised, so 0 means the first try; a retry skips this block
    // and sends only the level start below.
    if (attemptBeforeRaise == 0) {
        sdk::AnalyticsSdk::Get().NewProgressionEvent(sdk::ProgressionStatus::Start,
                                                     ProgressionText(stageNoReal, golden));
        sdk::Publisher::Get().SendEvent("StageStart", {{"StageNo", StageNoText(stageNoReal, golden)}});
    }
    sdk::Publisher::Get().LevelStart(ReportedLevel(stageNoReal, golden), attemptBeforeRaise,
                                     LevelCollection(golden));
}

void AnalyticsCatalog::StageCleared(int stageNoReal, bool golden, int attemptCounter) {
    sdk::AnalyticsSdk::Get().NewProgressionEvent(sdk::ProgressionStatus::Complete,
                                                 ProgressionText(stageNoReal, golden));
    sdk::Publisher::Get().SendEvent("StageClear", {{"StageNo", StageNoText(stageNoReal, golden)}});
    // The saved counter has been raised since the start, so 1 is taken off to match: a first try
    // starts with attempt 0, is saved as 1 and completes with attempt 0.
    sdk::Publisher::Get().LevelComplete(ReportedLevel(stageNoReal, golden), attemptCounter - 1,
                                        LevelCollection(golden));
}

void AnalyticsCatalog::PublisherGameStart() {
    sdk::Publisher::Get().GameStart();
}

void AnalyticsCatalog::RewardedAdWatched(const std::string& placement) {
    sdk::AnalyticsSdk::Get().NewAdEvent(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo,
                                        sdk::Mediation::Get().ShortName(), placement);
}

// Placements -------------------------------------------------------------------------

std::string AdPlacement::Instance(InstanceRvType type) {
    switch (type) {
        case InstanceRvType::Money:
            return "RV_Instance_Money";
        case InstanceRvType::Gem:
            return "RV_Instance_Gem";
        case InstanceRvType::FishValueUp:
            return "RV_Instance_FishValueUp";
    }
    // A type without a case still gets a usable placement, just one that names no offer.
    return "RV";
}

std::string AdPlacement::Shop(ShopItemType page, int itemNo) {
    switch (page) {
        case ShopItemType::Ship:
            return "RV_Shop_Ship_" + std::to_string(itemNo);
        case ShopItemType::Rod:
            return "RV_Shop_Rod_" + std::to_string(itemNo);
    }
    return "RV";
}

}  // namespace Varnel
