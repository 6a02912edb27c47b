#pragma once
// The game's shared enumerations. Their numbers are fixed: they index the screen and
// popup lists and are stored in saves and tables. Their names are also their text form
// in the data tables (exact, case-sensitive), through EnumNames<T>.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

enum class GameStep : int32_t { Loading = 0, InGame = 1, NextMap = 2, Aquarium = 3 };

enum class PopupType : int32_t {
    None = -1,
    Option = 0,
    InstanceRv = 1,
    AquariumClaim = 2,
    AquariumFishList = 3,
    HelpCharacter = 4,
    Mission = 5,
    Shark = 6,
    Wreckedship = 7,
    GoldenStage = 8,
    AquariumAutomatic = 9,
    AquariumCapacityUpgrade = 10,
    Review = 11,
};
inline constexpr int PopupTypeCount = 12;

enum class AlretType : int32_t { None = -1, NoSpace = 0, NoSpace_Aquarium = 1 };

enum class EffectType : int32_t {
    None = -1,
    UIFlyMoney = 0,
    WaterSplash_Big = 1,
    WaterSplash_Small = 2,
    Upgrade = 3,
    UIFlyAquariumMoney = 4,
    MysteriousPortal = 5,
};
inline constexpr int EffectTypeCount = 6;

enum class BoatType : int32_t {
    Boat_01 = 0,
    Boat_02 = 1,
    Boat_03 = 2,
    Boat_04 = 3,
    Boat_05 = 4,
    Boat_06 = 5,
    Boat_07 = 6,
    Boat_08 = 7,
};

enum class UpgradeType : int32_t {
    RodCount = 0,
    RodPower = 1,
    BoatSpeed = 2,
    BoatCapacity = 3,
    BoatFishingRange = 4,
    AquariumCapacity = 5,
};
inline constexpr int UpgradeTypeCount = 6;

enum class FishAbilityType : int32_t {
    None = -1,
    MoneyRegen = 0,
    GemRegen = 1,
    FishingPowerUp = 100,
    FishingRangeUp = 101,
    BoatSpeedUp = 102,
    CapacityUp = 103,
};

enum class FishType : int32_t {
    Fish_01 = 0,
    Fish_02,
    Fish_03,
    Fish_04,
    Fish_05,
    Fish_06,
    Fish_07,
    Fish_08,
    Fish_09,
    Fish_10,
    Fish_11,
    Fish_12,
    Fish_13,
    Fish_14,
    Fish_15,
    Fish_16,
    Fish_17,
    Fish_18,
    Fish_19,
    Fish_20,
    Fish_21,
    Fish_22,
    Fish_23,
    Fish_24,
    Fish_25,
    Fish_26,
    Fish_27,
    Fish_28,
    Fish_29,
    Fish_30 = 29,
    OldFish_01 = 70,
    OldFish_02,
    OldFish_03,
    OldFish_04,
    OldFish_05,
    OldFish_06,
    OldFish_07,
    OldFish_08 = 77,
    GoldFish = 99,
    Fish_01_CPI = 100,
    Fish_02_CPI = 101,
    Fish_03_CPI = 102,
    Mermaid = 1000,
    PatrickStar = 1001,
    Sponge = 1002,
    Dolphin = 1003,
    Crocodile = 1004,
    Manatee = 1005,
    Narwhal = 1006,
    Orca = 1007,
    Mermaid2 = 1008,
    PatrickStar2 = 1009,
    Sponge2 = 1010,
    Old_Mermaid = 1070,
    Old_PatrickStar = 1071,
    Old_Sponge = 1072,
};
// Values from here on are unique fish, looked up in the unique-fish table.
inline constexpr int32_t FirstUniqueFishValue = 1000;
inline bool IsUniqueFish(FishType type) {
    return static_cast<int32_t>(type) >= FirstUniqueFishValue;
}

enum class ItemType : int32_t {
    CapacityInfinity = 0,
    FishingOverPower = 1,
    BoatSpeedUp = 2,
    FishVauleUp = 3,
    Character = 100,
    Shark = 101,
    MerchantShip = 102,
    WreckedShip = 103,
};

enum class FishState : int32_t { Idle = 0, Move = 1, Fly = 2, Die = 3, Sell = 4, Aquarium = 5 };

enum class ShopItemType : int32_t { Ship = 0, Rod = 1 };

enum class PriceType : int32_t { Free = 0, Ads = 1, Money = 2, Gem = 3, Boat = 100, Rod = 101 };

enum class InstanceRvType : int32_t { Money = 0, Gem = 1, FishValueUp = 2 };

enum class ExplainType : int32_t {
    Upgrade_RodPower = 0,
    Upgrade_RodCount = 1,
    Upgrade_BoatSpeed = 2,
    Upgrade_BoatCapacity = 3,
    Upgrade_BoatFishingRange = 4,
    AquariumClaimPopup_Explain = 5,
    Item_InfinityCapacity = 6,
    Item_FishingOverPower = 7,
    Item_BoatSpeedUp = 8,
    Item_MerchantShip = 9,
    Mission_CatchFish = 10,
    Mission_AquariumGold = 11,
    Mission_UseItem = 12,
    Mission_ViewRV = 13,
    Mission_Shark = 14,
    Mission_WreckedShip = 15,
    Mission_UpgradeBoat = 16,
    Mission_PlayTime = 17,
    Mission_MerchantShip = 18,
};

enum class Touch : int32_t { Up = 0, Down = 1, Press = 2 };

enum class TweenPlayType : int32_t { Once = 0, PingPong = 1, Loop = 2 };

// Name tables: every value with its exact name, in value order.
template <class T>
struct EnumNames;

#define REEL_ENUM_NAMES(Type)                                                \
    template <>                                                              \
    struct EnumNames<Type> {                                                 \
        static std::span<const std::pair<Type, std::string_view>> Entries(); \
        static constexpr std::string_view TypeName = #Type;                  \
    };

REEL_ENUM_NAMES(GameStep)
REEL_ENUM_NAMES(PopupType)
REEL_ENUM_NAMES(AlretType)
REEL_ENUM_NAMES(EffectType)
REEL_ENUM_NAMES(BoatType)
REEL_ENUM_NAMES(UpgradeType)
REEL_ENUM_NAMES(FishAbilityType)
REEL_ENUM_NAMES(FishType)
REEL_ENUM_NAMES(ItemType)
REEL_ENUM_NAMES(FishState)
REEL_ENUM_NAMES(ShopItemType)
REEL_ENUM_NAMES(PriceType)
REEL_ENUM_NAMES(InstanceRvType)
REEL_ENUM_NAMES(ExplainType)
REEL_ENUM_NAMES(Touch)
REEL_ENUM_NAMES(TweenPlayType)
#undef REEL_ENUM_NAMES

// The value's name; a value that has none prints as its number (like the platform's own enum printing).
template <class T>
std::string EnumName(T value) {
    for (const auto& [v, name] : EnumNames<T>::Entries())
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int32_t>(value));
}

template <class T>
std::optional<T> TryParseEnum(std::string_view name) {
    for (const auto& [v, n] : EnumNames<T>::Entries())
        if (n == name) return v;
    return std::nullopt;
}

template <class T>
bool IsDefinedEnum(int32_t number) {
    for (const auto& [v, n] : EnumNames<T>::Entries())
        if (static_cast<int32_t>(v) == number) return true;
    return false;
}

template <class T>
constexpr int32_t ToInt(T value) {
    return static_cast<int32_t>(value);
}
