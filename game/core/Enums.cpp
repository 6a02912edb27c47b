/*
 * Gives each shared enumeration its text form as a table of value and name pairs, handed out as a
 * span by EnumNames<T>::Entries. The numbers come from the lists in Enums.h and the rows name the
 * enumerators, so reordering rows changes no value. These tables are written separately from those
 * lists, so a value added there needs a row here to have a name. A name must match the data
 * character for character, and renaming an enumerator does not change its string.
 */
#include "game/core/Enums.h"

// Every name exactly as the data tables spell it.

std::span<const std::pair<GameStep, std::string_view>> EnumNames<GameStep>::Entries() {
    // The array has to be static: the span only points at it, and an ordinary local would be gone
    // once the function returned. The string views point at literals, which last for the whole
    // run.
    static constexpr std::pair<GameStep, std::string_view> entries[] = {
        {GameStep::Loading, "Loading"},
        {GameStep::InGame, "InGame"},
        {GameStep::NextMap, "NextMap"},
        {GameStep::Aquarium, "Aquarium"},
    };
    // The span takes its length from the array, so a new row needs no count changed.
    return entries;
}

// None is -1, so a row's position is not its value: Option sits in the second row but has value 0.
// Find a popup's name by comparing values, not by indexing. "Wreckedship" has a small s here,
// whereas ItemType has "WreckedShip", so the two texts are not interchangeable.
std::span<const std::pair<PopupType, std::string_view>> EnumNames<PopupType>::Entries() {
    static constexpr std::pair<PopupType, std::string_view> entries[] = {
        {PopupType::None, "None"},
        {PopupType::Option, "Option"},
        {PopupType::InstanceRv, "InstanceRv"},
        {PopupType::AquariumClaim, "AquariumClaim"},
        {PopupType::AquariumFishList, "AquariumFishList"},
        {PopupType::HelpCharacter, "HelpCharacter"},
        {PopupType::Mission, "Mission"},
        {PopupType::Shark, "Shark"},
        {PopupType::Wreckedship, "Wreckedship"},
        {PopupType::GoldenStage, "GoldenStage"},
        {PopupType::AquariumAutomatic, "AquariumAutomatic"},
        {PopupType::AquariumCapacityUpgrade, "AquariumCapacityUpgrade"},
        {PopupType::Review, "Review"},
    };
    return entries;
}

// None stands at -1, outside the alert indexes, and NoSpace is the first real one at 0. The type's
// own spelling never appears in the text; only the strings in the rows count for matching.
std::span<const std::pair<AlretType, std::string_view>> EnumNames<AlretType>::Entries() {
    static constexpr std::pair<AlretType, std::string_view> entries[] = {
        {AlretType::None, "None"},
        {AlretType::NoSpace, "NoSpace"},
        {AlretType::NoSpace_Aquarium, "NoSpace_Aquarium"},
    };
    return entries;
}

// Both splash sizes keep the underscore in their text: "WaterSplash_Big" stands for 1 and
// "WaterSplash_Small" for 2. The two fly effects differ by one word in the middle, UIFlyMoney
// being 0 and UIFlyAquariumMoney 4.
std::span<const std::pair<EffectType, std::string_view>> EnumNames<EffectType>::Entries() {
    static constexpr std::pair<EffectType, std::string_view> entries[] = {
        {EffectType::None, "None"},
        {EffectType::UIFlyMoney, "UIFlyMoney"},
        {EffectType::WaterSplash_Big, "WaterSplash_Big"},
        {EffectType::WaterSplash_Small, "WaterSplash_Small"},
        {EffectType::Upgrade, "Upgrade"},
        {EffectType::UIFlyAquariumMoney, "UIFlyAquariumMoney"},
        {EffectType::MysteriousPortal, "MysteriousPortal"},
    };
    return entries;
}

// The number in the name is one more than the value and has two digits: "Boat_03" is value 2, and
// "Boat_3" has no row.
std::span<const std::pair<BoatType, std::string_view>> EnumNames<BoatType>::Entries() {
    static constexpr std::pair<BoatType, std::string_view> entries[] = {
        {BoatType::Boat_01, "Boat_01"}, {BoatType::Boat_02, "Boat_02"}, {BoatType::Boat_03, "Boat_03"},
        {BoatType::Boat_04, "Boat_04"}, {BoatType::Boat_05, "Boat_05"}, {BoatType::Boat_06, "Boat_06"},
        {BoatType::Boat_07, "Boat_07"}, {BoatType::Boat_08, "Boat_08"},
    };
    return entries;
}

// These rows follow the values 0 to 5 without a gap. AquariumCapacity, the last, is the type that
// UIPopup_CapacityUpgrade raises.
std::span<const std::pair<UpgradeType, std::string_view>> EnumNames<UpgradeType>::Entries() {
    static constexpr std::pair<UpgradeType, std::string_view> entries[] = {
        {UpgradeType::RodCount, "RodCount"},
        {UpgradeType::RodPower, "RodPower"},
        {UpgradeType::BoatSpeed, "BoatSpeed"},
        {UpgradeType::BoatCapacity, "BoatCapacity"},
        {UpgradeType::BoatFishingRange, "BoatFishingRange"},
        {UpgradeType::AquariumCapacity, "AquariumCapacity"},
    };
    return entries;
}

// The values jump from GemRegen at 1 to FishingPowerUp at 100, so the fourth row of abilities
// after None is not ability 3. "BoatSpeedUp" is 102 here but 2 in ItemType; the same text gives a
// different number depending on the type asked.
std::span<const std::pair<FishAbilityType, std::string_view>> EnumNames<FishAbilityType>::Entries() {
    static constexpr std::pair<FishAbilityType, std::string_view> entries[] = {
        {FishAbilityType::None, "None"},
        {FishAbilityType::MoneyRegen, "MoneyRegen"},
        {FishAbilityType::GemRegen, "GemRegen"},
        {FishAbilityType::FishingPowerUp, "FishingPowerUp"},
        {FishAbilityType::FishingRangeUp, "FishingRangeUp"},
        {FishAbilityType::BoatSpeedUp, "BoatSpeedUp"},
        {FishAbilityType::CapacityUp, "CapacityUp"},
    };
    return entries;
}

// Has 56 rows in rising order of value but with wide gaps: Fish_30 is 29 and the next row,
// OldFish_01, is 70. Old_Mermaid (1070) counts as unique under IsUniqueFish, while OldFish_01 does
// not, since the test is the value of 1000 and not the name. A trailing 2 marks a type of its own:
// Mermaid is 1000 and Mermaid2 is 1008.
std::span<const std::pair<FishType, std::string_view>> EnumNames<FishType>::Entries() {
    static constexpr std::pair<FishType, std::string_view> entries[] = {
        {FishType::Fish_01, "Fish_01"},
        {FishType::Fish_02, "Fish_02"},
        {FishType::Fish_03, "Fish_03"},
        {FishType::Fish_04, "Fish_04"},
        {FishType::Fish_05, "Fish_05"},
        {FishType::Fish_06, "Fish_06"},
        {FishType::Fish_07, "Fish_07"},
        {FishType::Fish_08, "Fish_08"},
        {FishType::Fish_09, "Fish_09"},
        {FishType::Fish_10, "Fish_10"},
        {FishType::Fish_11, "Fish_11"},
        {FishType::Fish_12, "Fish_12"},
        {FishType::Fish_13, "Fish_13"},
        {FishType::Fish_14, "Fish_14"},
        {FishType::Fish_15, "Fish_15"},
        {FishType::Fish_16, "Fish_16"},
        {FishType::Fish_17, "Fish_17"},
        {FishType::Fish_18, "Fish_18"},
        {FishType::Fish_19, "Fish_19"},
        {FishType::Fish_20, "Fish_20"},
        {FishType::Fish_21, "Fish_21"},
        {FishType::Fish_22, "Fish_22"},
        {FishType::Fish_23, "Fish_23"},
        {FishType::Fish_24, "Fish_24"},
        {FishType::Fish_25, "Fish_25"},
        {FishType::Fish_26, "Fish_26"},
        {FishType::Fish_27, "Fish_27"},
        {FishType::Fish_28, "Fish_28"},
        {FishType::Fish_29, "Fish_29"},
        {FishType::Fish_30, "Fish_30"},
        {FishType::OldFish_01, "OldFish_01"},
        {FishType::OldFish_02, "OldFish_02"},
        {FishType::OldFish_03, "OldFish_03"},
        {FishType::OldFish_04, "OldFish_04"},
        {FishType::OldFish_05, "OldFish_05"},
        {FishType::OldFish_06, "OldFish_06"},
        {FishType::OldFish_07, "OldFish_07"},
        {FishType::OldFish_08, "OldFish_08"},
        {FishType::GoldFish, "GoldFish"},
        {FishType::Fish_01_CPI, "Fish_01_CPI"},
        {FishType::Fish_02_CPI, "Fish_02_CPI"},
        {FishType::Fish_03_CPI, "Fish_03_CPI"},
        {FishType::Mermaid, "Mermaid"},
        {FishType::PatrickStar, "PatrickStar"},
        {FishType::Sponge, "Sponge"},
        {FishType::Dolphin, "Dolphin"},
        {FishType::Crocodile, "Crocodile"},
        {FishType::Manatee, "Manatee"},
        {FishType::Narwhal, "Narwhal"},
        {FishType::Orca, "Orca"},
        {FishType::Mermaid2, "Mermaid2"},
        {FishType::PatrickStar2, "PatrickStar2"},
        {FishType::Sponge2, "Sponge2"},
        {FishType::Old_Mermaid, "Old_Mermaid"},
        {FishType::Old_PatrickStar, "Old_PatrickStar"},
        {FishType::Old_Sponge, "Old_Sponge"},
    };
    return entries;
}

// "FishVauleUp" is spelled differently from "FishValueUp" in InstanceRvType, so neither text has a
// row in the other table. Changing the string here means changing the data that uses it as well.
std::span<const std::pair<ItemType, std::string_view>> EnumNames<ItemType>::Entries() {
    static constexpr std::pair<ItemType, std::string_view> entries[] = {
        {ItemType::CapacityInfinity, "CapacityInfinity"},
        {ItemType::FishingOverPower, "FishingOverPower"},
        {ItemType::BoatSpeedUp, "BoatSpeedUp"},
        {ItemType::FishVauleUp, "FishVauleUp"},
        {ItemType::Character, "Character"},
        {ItemType::Shark, "Shark"},
        {ItemType::MerchantShip, "MerchantShip"},
        {ItemType::WreckedShip, "WreckedShip"},
    };
    return entries;
}

// "Aquarium" is 5 as a fish state but 3 as a GameStep, so a bare number says nothing without its
// type.
std::span<const std::pair<FishState, std::string_view>> EnumNames<FishState>::Entries() {
    static constexpr std::pair<FishState, std::string_view> entries[] = {
        {FishState::Idle, "Idle"}, {FishState::Move, "Move"}, {FishState::Fly, "Fly"},
        {FishState::Die, "Die"},   {FishState::Sell, "Sell"}, {FishState::Aquarium, "Aquarium"},
    };
    return entries;
}

// "Rod" is 1 here and 101 in PriceType, so the two enumerations must not be cast to each other.
std::span<const std::pair<ShopItemType, std::string_view>> EnumNames<ShopItemType>::Entries() {
    static constexpr std::pair<ShopItemType, std::string_view> entries[] = {
        {ShopItemType::Ship, "Ship"},
        {ShopItemType::Rod, "Rod"},
    };
    return entries;
}

// Boat and Rod start again at 100, after Gem at 3, so the values cannot serve as positions in this
// table.
std::span<const std::pair<PriceType, std::string_view>> EnumNames<PriceType>::Entries() {
    static constexpr std::pair<PriceType, std::string_view> entries[] = {
        {PriceType::Free, "Free"}, {PriceType::Ads, "Ads"},   {PriceType::Money, "Money"},
        {PriceType::Gem, "Gem"},   {PriceType::Boat, "Boat"}, {PriceType::Rod, "Rod"},
    };
    return entries;
}

// Money and Gem are 0 and 1 here but 2 and 3 in PriceType. Convert between the two case by case: a
// cast would turn Money into Free and Gem into Ads.
std::span<const std::pair<InstanceRvType, std::string_view>> EnumNames<InstanceRvType>::Entries() {
    static constexpr std::pair<InstanceRvType, std::string_view> entries[] = {
        {InstanceRvType::Money, "Money"},
        {InstanceRvType::Gem, "Gem"},
        {InstanceRvType::FishValueUp, "FishValueUp"},
    };
    return entries;
}

// The upgrade keys do not follow UpgradeType's numbers: RodPower comes first here, at 0, and
// RodCount is 1, the reverse of UpgradeType, so a cast would swap their texts. Nor can an item key
// be made by adding "Item_" to every ItemType name: CapacityInfinity appears here as
// "Item_InfinityCapacity".
std::span<const std::pair<ExplainType, std::string_view>> EnumNames<ExplainType>::Entries() {
    static constexpr std::pair<ExplainType, std::string_view> entries[] = {
        {ExplainType::Upgrade_RodPower, "Upgrade_RodPower"},
        {ExplainType::Upgrade_RodCount, "Upgrade_RodCount"},
        {ExplainType::Upgrade_BoatSpeed, "Upgrade_BoatSpeed"},
        {ExplainType::Upgrade_BoatCapacity, "Upgrade_BoatCapacity"},
        {ExplainType::Upgrade_BoatFishingRange, "Upgrade_BoatFishingRange"},
        {ExplainType::AquariumClaimPopup_Explain, "AquariumClaimPopup_Explain"},
        {ExplainType::Item_InfinityCapacity, "Item_InfinityCapacity"},
        {ExplainType::Item_FishingOverPower, "Item_FishingOverPower"},
        {ExplainType::Item_BoatSpeedUp, "Item_BoatSpeedUp"},
        {ExplainType::Item_MerchantShip, "Item_MerchantShip"},
        {ExplainType::Mission_CatchFish, "Mission_CatchFish"},
        {ExplainType::Mission_AquariumGold, "Mission_AquariumGold"},
        {ExplainType::Mission_UseItem, "Mission_UseItem"},
        {ExplainType::Mission_ViewRV, "Mission_ViewRV"},
        {ExplainType::Mission_Shark, "Mission_Shark"},
        {ExplainType::Mission_WreckedShip, "Mission_WreckedShip"},
        {ExplainType::Mission_UpgradeBoat, "Mission_UpgradeBoat"},
        {ExplainType::Mission_PlayTime, "Mission_PlayTime"},
        {ExplainType::Mission_MerchantShip, "Mission_MerchantShip"},
    };
    return entries;
}

// Up has value 0, so a zero-initialised Touch reads as Up and there is no row for an idle state.
std::span<const std::pair<Touch, std::string_view>> EnumNames<Touch>::Entries() {
    static constexpr std::pair<Touch, std::string_view> entries[] = {
        {Touch::Up, "Up"},
        {Touch::Down, "Down"},
        {Touch::Press, "Press"},
    };
    return entries;
}

// Once is 0 and therefore what a zero-initialised TweenPlayType means; a repeating tween has to be
// asked for by name.
std::span<const std::pair<TweenPlayType, std::string_view>> EnumNames<TweenPlayType>::Entries() {
    static constexpr std::pair<TweenPlayType, std::string_view> entries[] = {
        {TweenPlayType::Once, "Once"},
        {TweenPlayType::PingPong, "PingPong"},
        {TweenPlayType::Loop, "Loop"},
    };
    return entries;
}
