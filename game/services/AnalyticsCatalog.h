#pragma once
// Every analytics event of the game, formatted in this one place: the design-event ids,
// the progression texts, the publisher's stage events, the rewarded-ad event, and the
// rewarded-ad placements (adsType). Callers never spell an id by hand.
//
// Stage numbers: `stageNoReal` is the session's CurrentStageNo_Real (1-based);
// `goldStageNo` is CurrentGoldStageNo (-1 outside a golden stage). A golden stage is
// reported under the number of the stage it follows (stageNoReal - 1) with "_G".

#include <string>

#include "game/core/Enums.h"

namespace Varnel {

// How an offer was paid for, as design ids spell it.
enum class ClaimKind { RV, Money, Gem };

class AnalyticsCatalog {
public:
    // Texts inside ids.
    // "Stage{over}over" once the stage is past `over`, else "Stage{n}" or "Stage{n}_G".
    static std::string LogStageString(int stageNoReal, int goldStageNo, int over = 30);
    static std::string StageText(int stageNoReal, int goldStageNo) {
        return LogStageString(stageNoReal, goldStageNo, 30);
    }
    // "Level{n:D3}", or "Level{n-1:D3}_G" in a golden stage.
    static std::string ProgressionText(int stageNoReal, bool golden);
    // The "StageNo" parameter: "{n}", or "{n-1}_G" in a golden stage.
    static std::string StageNoText(int stageNoReal, bool golden);
    // The level of the publisher's level events: n, or n-1 in a golden stage.
    static int ReportedLevel(int stageNoReal, bool golden) { return golden ? stageNoReal - 1 : stageNoReal; }
    static const char* LevelCollection(bool golden) { return golden ? "Gold" : "Normal"; }
    static const char* ClaimName(ClaimKind kind);

    // Design-event ids.
    static std::string TutorialStepId(int step);         // "Tutorial:Step{step}" (steps 0, 2 to 6)
    static std::string TutorialCatchId(int catchCount);  // "Tutorial:Step1:{catchCount}"
    // "Upgrade:{type}:{RV|Normal}:Lv{level}:{stageText}"
    static std::string UpgradeId(UpgradeType type, int level, const std::string& stageText, bool byAd);
    static std::string AquariumEnterId() { return "Aquarium:Enter"; }
    static std::string AquariumExitId() { return "Aquarium:Exit"; }
    static std::string SearchSharkId(const std::string& stageText) { return "Search:Shark:" + stageText; }
    static std::string SearchWreckedshipId(const std::string& stageText) {
        return "Search:Wreckedship:" + stageText;
    }
    static std::string ItemId(ItemType type, ClaimKind kind,
                              const std::string& stageText);  // "Item:{type}:{kind}:{stage}"
    static std::string InstanceRvId(InstanceRvType type);     // "InstanceRV:{type}", sent with the amount
    static std::string ShopItemId(ShopItemType page, const std::string& itemName,
                                  ClaimKind kind);  // "{Ship|Rod}:{name}:{kind}"
    static std::string FishUpgradeId(ClaimKind kind, FishType fish,
                                     int levelBefore);  // level shown is levelBefore + 2
    static std::string DailyCheckId(int day) { return "DailyCheck:Day" + std::to_string(day); }
    static std::string DailyMissionId(int day, ExplainType mission);
    static std::string ReviewId(int stars) { return "Review:" + std::to_string(stars); }

    // Sending.
    static void Design(const std::string& eventId);
    static void Design(const std::string& eventId, float value);
    // A stage starts (GameStart): on the first attempt the progression start and
    // "StageStart", on every attempt the level start with the attempt before the raise.
    static void StageStarted(int stageNoReal, bool golden, int attemptBeforeRaise);
    // A stage is cleared (Next), with the saved attempt counter (the level complete
    // reports it minus 1).
    static void StageCleared(int stageNoReal, bool golden, int attemptCounter);
    static void PublisherGameStart();
    // A rewarded ad earned its reward while ads are on.
    static void RewardedAdWatched(const std::string& placement);
};

// The rewarded-ad placements passed to AdManager::ShowRewardAd.
class AdPlacement {
public:
    static std::string Upgrade(UpgradeType type) { return "RV_Upgrade_" + EnumName(type); }
    static std::string Item(ItemType type) { return "RV_" + EnumName(type); }
    static std::string Rescue(int rescueNo) { return "RV_Rescue_" + std::to_string(rescueNo); }
    static std::string Shark() { return "RV_Shark"; }
    static std::string Wreckedship() { return "RV_Wreckedship"; }
    static std::string Instance(InstanceRvType type);  // RV_Instance_Money / _Gem / _FishValueUp, else "RV"
    static std::string AquariumCapacity() { return "RV_AquariumCapacity"; }
    static std::string AquariumAutomatic(int level) {
        return "RV_AquariumAutomatic_Lv" + std::to_string(level);
    }
    static std::string FishUpgrade(FishType fish) { return "RV_FishUpgrade_" + std::to_string(ToInt(fish)); }
    static std::string UniqueFishCatch() { return "RV_UniqueFishCatch"; }
    static std::string Shop(ShopItemType page, int itemNo);  // RV_Shop_Ship_{n} / RV_Shop_Rod_{n}, else "RV"
    static std::string Costume(int characterNo) {
        return "RV_Costume_Character_" + std::to_string(characterNo);
    }
    static std::string GoldenStage() { return "RV_GoldenStage"; }
};

}  // namespace Varnel
