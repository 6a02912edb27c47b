#pragma once
// The records built from the data tables. Plain data: every field public, filled by
// DataManager at load and read-only afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Enums.h"

// One fish kind ("Table/Table_Fish", "Table/Table_FishUnique").
struct FishData {
    ::FishType FishType = ::FishType::Fish_01;  // column "No", as the number
    std::string Name;
    std::string PrefabName;  // "Prefabs/Fish/" + this
    std::string SpriteName;  // "Sprites/Fish/" + this
    float Power = 0;         // catch time = Power / rod power
    float MoveSpeed = 0;
    float RotateSpeed = 0;  // fraction of the turn per physics step
    float AccelSpeed = 0;
    float MoveTimeMin = 0;
    float MoveTimeMax = 0;
    float IdleTimeMin = 0;
    float IdleTimeMax = 0;
    int32_t Price = 0;
    int32_t Star = 0;  // 0: small catch gauge; above 0: big gauge with stars
    EffectType WaterSplash = EffectType::None;
    int32_t GoldGenerateTime = 0;  // seconds between two aquarium coins
};

// One boat or rod of the shop ("Table/Table_ShopItem").
struct ShopItemData {
    ::ShopItemType ShopItemType = ::ShopItemType::Ship;
    int32_t ItemNo = 0;
    std::string Name;
    std::string SpriteName;
    std::string PrefabName;
    ::PriceType PriceType = ::PriceType::Free;
    int32_t Price = 0;
};

// One level of one upgrade ("Table/Table_Upgrade_<UpgradeType>").
struct UpgradeData {
    int32_t Lv = 0;
    float Ability = 0;  // the stat's value at this level
    int32_t Price = 0;
    ::PriceType PriceType = ::PriceType::Money;

    // A level priced in ads with a price above 0 may be paid in money too (the ad stays the
    // quicker way): a player who watches no ads is not stopped there.
    bool IsPayableInMoney() const {
        return PriceType == ::PriceType::Money || (PriceType == ::PriceType::Ads && Price > 0);
    }
};

// One ability of an aquarium fish at one level; the value is a percentage.
struct FishUpgradeAbilityData {
    ::FishAbilityType FishAbilityType = ::FishAbilityType::None;
    float Ability = 0;
};

// One level of one aquarium fish ("Table/Table_FishUpgrade").
struct FishUpgradeData {
    ::FishType FishType = ::FishType::Fish_01;
    int32_t Lv = 0;
    int32_t Price = 0;
    ::PriceType PriceType = ::PriceType::Money;
    std::vector<FishUpgradeAbilityData> FishUpgradeAbilityDatas;  // at most two, None pairs left out
};

// One playable character ("Table/Table_Character").
struct CharacterData {
    int32_t No = 0;
    std::string Name;
    std::string SpriteName;  // column "Image"
    std::string PrefabName;
};

// The reward of one calendar day ("Table/Table_Day").
struct DayMissionData {
    std::string Title;
    PriceType RewardType = PriceType::Money;
    int32_t RewardCount = 0;                   // for a boat: the boat's item number
    PriceType RewardType2 = PriceType::Money;  // paid instead of a boat already owned
    int32_t RewardCount2 = 0;
};

// One daily mission ("Table/Table_DailyMission"); three make one day.
struct DailyMissionData {
    ExplainType MissionType = ExplainType::Mission_CatchFish;
    int32_t Goal = 0;
    PriceType RewardType = PriceType::Money;
    int32_t RewardCount = 0;
};
