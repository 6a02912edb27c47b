#pragma once
// The game's shared enumerations, one table each: every value with its fixed number. The
// numbers index the screen and popup lists and are stored in saves and tables; the names
// are also their text form in the data tables (exact, case-sensitive), through
// EnumNames<T>. Counts of list-indexing enumerations are derived from their tables.

#include <cstdint>

#include "engine/core/EnumTable.h"

using engine::EnumName;
using engine::EnumNames;
using engine::IsDefinedEnum;
using engine::ToInt;
using engine::TryParseEnum;

// The tables are laid out by hand.
// clang-format off
// The game's top-level step; also the index of its screen.
#define REEL_GAME_STEPS(X) X(Loading, 0) X(InGame, 1) X(NextMap, 2) X(Aquarium, 3)
REEL_INDEX_ENUM(GameStep, REEL_GAME_STEPS)

// Popups; the value is the index in the popup list, None means no popup.
#define REEL_POPUP_TYPES(X)                                                              \
    X(None, -1) X(Option, 0) X(InstanceRv, 1) X(AquariumClaim, 2) X(AquariumFishList, 3) \
    X(HelpCharacter, 4) X(Mission, 5) X(Shark, 6) X(Wreckedship, 7) X(GoldenStage, 8)    \
    X(AquariumAutomatic, 9) X(AquariumCapacityUpgrade, 10) X(Review, 11)
REEL_INDEX_ENUM(PopupType, REEL_POPUP_TYPES)

// Short alerts of the currency bar, by index.
#define REEL_ALRET_TYPES(X) X(None, -1) X(NoSpace, 0) X(NoSpace_Aquarium, 1)
REEL_INDEX_ENUM(AlretType, REEL_ALRET_TYPES)

// Pooled effects; also the water-splash kind of a fish.
#define REEL_EFFECT_TYPES(X)                                                                 \
    X(None, -1) X(UIFlyMoney, 0) X(WaterSplash_Big, 1) X(WaterSplash_Small, 2) X(Upgrade, 3) \
    X(UIFlyAquariumMoney, 4) X(MysteriousPortal, 5)
REEL_INDEX_ENUM(EffectType, REEL_EFFECT_TYPES)

// The boat models: value = model number minus 1.
#define REEL_BOAT_TYPES(X) X(Boat_01, 0) X(Boat_02, 1) X(Boat_03, 2) X(Boat_04, 3) \
    X(Boat_05, 4) X(Boat_06, 5) X(Boat_07, 6) X(Boat_08, 7)
REEL_ENUM(BoatType, REEL_BOAT_TYPES)

// The upgradeable stats.
#define REEL_UPGRADE_TYPES(X) \
    X(RodCount, 0) X(RodPower, 1) X(BoatSpeed, 2) X(BoatCapacity, 3) X(BoatFishingRange, 4) \
    X(AquariumCapacity, 5)
REEL_INDEX_ENUM(UpgradeType, REEL_UPGRADE_TYPES)

#define REEL_FISH_ABILITY_TYPES(X)                                                            \
    X(None, -1) X(MoneyRegen, 0) X(GemRegen, 1) X(FishingPowerUp, 100) X(FishingRangeUp, 101) \
    X(BoatSpeedUp, 102) X(CapacityUp, 103)
REEL_ENUM(FishAbilityType, REEL_FISH_ABILITY_TYPES)

// Every fish kind; values from FirstUniqueFishValue on are unique fish.
#define REEL_FISH_TYPES(X)                                                                      \
    X(Fish_01, 0) X(Fish_02, 1) X(Fish_03, 2) X(Fish_04, 3) X(Fish_05, 4) X(Fish_06, 5)         \
    X(Fish_07, 6) X(Fish_08, 7) X(Fish_09, 8) X(Fish_10, 9) X(Fish_11, 10) X(Fish_12, 11)       \
    X(Fish_13, 12) X(Fish_14, 13) X(Fish_15, 14) X(Fish_16, 15) X(Fish_17, 16) X(Fish_18, 17)   \
    X(Fish_19, 18) X(Fish_20, 19) X(Fish_21, 20) X(Fish_22, 21) X(Fish_23, 22) X(Fish_24, 23)   \
    X(Fish_25, 24) X(Fish_26, 25) X(Fish_27, 26) X(Fish_28, 27) X(Fish_29, 28) X(Fish_30, 29)   \
    X(OldFish_01, 70) X(OldFish_02, 71) X(OldFish_03, 72) X(OldFish_04, 73) X(OldFish_05, 74)   \
    X(OldFish_06, 75) X(OldFish_07, 76) X(OldFish_08, 77) X(GoldFish, 99) X(Fish_01_CPI, 100)   \
    X(Fish_02_CPI, 101) X(Fish_03_CPI, 102) X(Mermaid, 1000) X(PatrickStar, 1001)               \
    X(Sponge, 1002) X(Dolphin, 1003) X(Crocodile, 1004) X(Manatee, 1005) X(Narwhal, 1006)       \
    X(Orca, 1007) X(Mermaid2, 1008) X(PatrickStar2, 1009) X(Sponge2, 1010) X(Old_Mermaid, 1070) \
    X(Old_PatrickStar, 1071) X(Old_Sponge, 1072)
REEL_ENUM(FishType, REEL_FISH_TYPES)
// Values from here on are unique fish, looked up in the unique-fish table.
inline constexpr int32_t FirstUniqueFishValue = 1000;
inline bool IsUniqueFish(FishType type) {
    return static_cast<int32_t>(type) >= FirstUniqueFishValue;
}

// The first four are timed abilities, the others sea events.
#define REEL_ITEM_TYPES(X)                                                            \
    X(CapacityInfinity, 0) X(FishingOverPower, 1) X(BoatSpeedUp, 2) X(FishVauleUp, 3) \
    X(Character, 100) X(Shark, 101) X(MerchantShip, 102) X(WreckedShip, 103)
REEL_ENUM(ItemType, REEL_ITEM_TYPES)

#define REEL_FISH_STATES(X) X(Idle, 0) X(Move, 1) X(Fly, 2) X(Die, 3) X(Sell, 4) X(Aquarium, 5)
REEL_ENUM(FishState, REEL_FISH_STATES)

#define REEL_SHOP_ITEM_TYPES(X) X(Ship, 0) X(Rod, 1)
REEL_ENUM(ShopItemType, REEL_SHOP_ITEM_TYPES)

// How something is paid for, and also the kind of a reward.
#define REEL_PRICE_TYPES(X) X(Free, 0) X(Ads, 1) X(Money, 2) X(Gem, 3) X(Boat, 100) X(Rod, 101)
REEL_ENUM(PriceType, REEL_PRICE_TYPES)

#define REEL_INSTANCE_RV_TYPES(X) X(Money, 0) X(Gem, 1) X(FishValueUp, 2)
REEL_ENUM(InstanceRvType, REEL_INSTANCE_RV_TYPES)

// Keys of the explanation texts and the kinds of daily missions.
#define REEL_EXPLAIN_TYPES(X)                                                                    \
    X(Upgrade_RodPower, 0) X(Upgrade_RodCount, 1) X(Upgrade_BoatSpeed, 2)                        \
    X(Upgrade_BoatCapacity, 3) X(Upgrade_BoatFishingRange, 4) X(AquariumClaimPopup_Explain, 5)   \
    X(Item_InfinityCapacity, 6) X(Item_FishingOverPower, 7) X(Item_BoatSpeedUp, 8)               \
    X(Item_MerchantShip, 9) X(Mission_CatchFish, 10) X(Mission_AquariumGold, 11)                 \
    X(Mission_UseItem, 12) X(Mission_ViewRV, 13) X(Mission_Shark, 14) X(Mission_WreckedShip, 15) \
    X(Mission_UpgradeBoat, 16) X(Mission_PlayTime, 17) X(Mission_MerchantShip, 18)
REEL_ENUM(ExplainType, REEL_EXPLAIN_TYPES)

#define REEL_TOUCH_PHASES(X) X(Up, 0) X(Down, 1) X(Press, 2)
REEL_ENUM(Touch, REEL_TOUCH_PHASES)

#define REEL_TWEEN_PLAY_TYPES(X) X(Once, 0) X(PingPong, 1) X(Loop, 2)
REEL_ENUM(TweenPlayType, REEL_TWEEN_PLAY_TYPES)
// clang-format on
