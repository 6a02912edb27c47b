// Sections: names - the boat's upgrades - boats and rods - the aquarium - the list.

#include "app/BotPurchases.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/aquarium/AquariumManager.h"
#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/SeaModels.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/stores/UIItem_Upgrade.h"

namespace {

// How much each stat limits a trip: a second rod doubles the catching, a faster boat only
// shortens the sailing part of it.
float Weight(UpgradeType type) {
    // These weights turn a stat's relative growth into a share of the sea earnings: 10% more
    // RodCount at 200 a minute counts as 200 * 0.8 * 0.1 = 16 more a minute.
    switch (type) {
        case UpgradeType::RodCount:
            return 0.8f;
        case UpgradeType::RodPower:
            return 0.6f;
        case UpgradeType::BoatCapacity:
            return 0.5f;
        case UpgradeType::BoatSpeed:
        case UpgradeType::BoatFishingRange:
            return 0.4f;
        // Falls through to 0, since the tank adds nothing at sea; AddTankCapacity values it from
        // the tank's own coins.
        case UpgradeType::AquariumCapacity:
            break;
    }
    return 0.0f;
}

// The boat stat an aquarium fish ability raises.
std::optional<UpgradeType> StatOf(FishAbilityType ability) {
    switch (ability) {
        case FishAbilityType::FishingPowerUp:
            return UpgradeType::RodPower;
        case FishAbilityType::FishingRangeUp:
            return UpgradeType::BoatFishingRange;
        case FishAbilityType::BoatSpeedUp:
            return UpgradeType::BoatSpeed;
        case FishAbilityType::CapacityUp:
            return UpgradeType::BoatCapacity;
        // MoneyRegen also ends here, as it raises no boat stat; AddFishLevels handles it before
        // asking.
        default:
            return std::nullopt;
    }
}

constexpr float kRodLookShare = 0.02f;  // a new rod's look, as a share of the earnings
// Equal to BotBoxes::AdMinutes but declared apart, so a change to one does not reach the other.
constexpr float kAdMinutes = 0.5f;      // an ad costs half a minute of the boat's earnings
constexpr UpgradeType kBoatUpgrades[] = {UpgradeType::RodCount, UpgradeType::RodPower, UpgradeType::BoatSpeed,
                                         UpgradeType::BoatCapacity, UpgradeType::BoatFishingRange};

// An item with another price type, PriceType::Free among them, is left out of the candidates
// altogether.
bool Payable(PriceType type) {
    return type == PriceType::Money || type == PriceType::Gem || type == PriceType::Ads;
}

}  // namespace

// Names

std::string BotPurchase::Name() const {
    // For upgrades and fish, `level` is the level being bought, one above the level owned.
    switch (kind) {
        case Kind::Upgrade:
        case Kind::TankCapacity:
            return EnumName(upgrade) + " Lv " + std::to_string(level);
        case Kind::Boat:
            return "Ship " + std::to_string(itemNo);
        case Kind::Rod:
            return "Rod " + std::to_string(itemNo);
        case Kind::FishLevel:
            return EnumName(fish) + " Lv " + std::to_string(level);
    }
    return "?";
}

std::string BotPurchase::AdPlacement() const {
    using Varnel::AdPlacement;
    switch (kind) {
        case Kind::Upgrade:
            return AdPlacement::Upgrade(upgrade);
        case Kind::TankCapacity:
            return AdPlacement::AquariumCapacity();
        case Kind::Boat:
            return AdPlacement::Shop(ShopItemType::Ship, itemNo);
        case Kind::Rod:
            return AdPlacement::Shop(ShopItemType::Rod, itemNo);
        case Kind::FishLevel:
            return AdPlacement::FishUpgrade(fish);
    }
    return "RV";
}

// Money gained per minute for each unit of cost. At 300 a minute an ad costs 150, so an upgrade
// adding 30 scores 0.2 by ad and 0.05 at a price of 600. The floor of 1 keeps the division valid
// when the price or the earnings are 0.
float BotPurchase::Value(float seaPerMinute) const {
    const float cost = priceType == PriceType::Ads ? std::max(1.0f, seaPerMinute * kAdMinutes)
                                                   : static_cast<float>(std::max(1, price));
    return addedPerMinute / cost;
}

namespace BotPurchases {
namespace {

// The boat's upgrades

void AddBoatUpgrades(const BotEarnings& earnings, std::vector<BotPurchase>& out) {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    for (UpgradeType type : kBoatUpgrades) {
        const int level = user->GetUpgradeLv(type);
        if (level < 0 || level >= UIItem_Upgrade::UsefulMaxLv(type)) continue;  // no room on this boat
        const UpgradeData* now = data->GetUpgradeData(type, level);
        const UpgradeData* next = data->GetUpgradeData(type, level + 1);
        // Growth is a ratio to the present ability, so a row with an ability of 0 or less has to
        // be skipped before the division below.
        if (!now || !next || now->Ability <= 0.0f || !Payable(next->PriceType)) continue;
        const float growth = next->Ability / now->Ability - 1.0f;
        BotPurchase purchase;
        purchase.kind = BotPurchase::Kind::Upgrade;
        purchase.upgrade = type;
        purchase.level = level + 1;
        purchase.priceType = next->PriceType;
        purchase.price = next->Price;
        // From ability 10 to 12 growth is 0.2; for RodPower at 200 a minute that adds 200 * 0.6 *
        // 0.2 = 24. A row whose ability falls counts as 0, not as a loss.
        purchase.addedPerMinute = earnings.seaPerMinute * Weight(type) * std::max(0.0f, growth);
        out.push_back(purchase);
        // The list then holds the same level twice, once by ad and once for money. The first entry
        // was copied into the list, so changing the price type here leaves it as it was.
        if (next->PriceType == PriceType::Ads && next->IsPayableInMoney()) {
            purchase.priceType = PriceType::Money;  // the coin price beside the ad
            out.push_back(purchase);
        }
    }
}

// Boats and rods

struct Room {
    int rods = 0;
    int slots = 0;
};

// Finds a boat's room by its prefab name. The looks are read on the first call and kept for the
// rest of the run. Slots are the product of the three dimensions: 3 columns, 2 rows and 4 layers
// give 24.
std::optional<Room> RoomOf(const std::string& prefab) {
    static const std::vector<SeaModels::BoatLook> looks = SeaModels::BoatLooks();
    for (const SeaModels::BoatLook& look : looks)
        if (look.prefabName == prefab)
            return Room{look.rodPoints, look.slotColumns * look.slotRows * look.slotLayers};
    return std::nullopt;
}

// The same limit at which AddBoatUpgrades stops offering the stat, so a bigger boat starts to gain
// value just when the present one has no more levels to sell.
bool IsAtRoom(UpgradeType type) {
    return UserDataManager::instance()->GetUpgradeLv(type) >= UIItem_Upgrade::UsefulMaxLv(type);
}

void AddBoats(const BotEarnings& earnings, std::vector<BotPurchase>& out) {
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    const Boat* boat = player ? player->CurBoat() : nullptr;
    if (!boat || !boat->FishingLoad()) return;
    const Room now{static_cast<int>(boat->rodpoints.size()), boat->FishingLoad()->SettingCount()};
    // Both counts are divisors below.
    if (now.rods <= 0 || now.slots <= 0) return;
    // Only room the boat has used up is worth a bigger one; half of it, as the levels that
    // fill the new room still have to be bought.
    const bool rodsFull = IsAtRoom(UpgradeType::RodCount), slotsFull = IsAtRoom(UpgradeType::BoatCapacity);
    UserDataManager* user = UserDataManager::instance();
    const auto& table = DataManager::instance()->ShopItemDataDictionary();
    auto ships = table.find(ShopItemType::Ship);
    if (ships == table.end()) return;
    for (const auto& [no, item] : ships->second) {
        if (user->IsContainsShopItem(ShopItemType::Ship, no) || !Payable(item.PriceType)) continue;
        std::optional<Room> room = RoomOf(item.PrefabName);
        if (!room) continue;
        // Stays 0 when neither limit is reached or the ship has no more room. Such a ship is still
        // listed, with nothing added: BestMoneyPrice passes over it, AffordableCount counts it.
        float share = 0.0f;
        if (rodsFull && room->rods > now.rods)
            share += Weight(UpgradeType::RodCount) * (static_cast<float>(room->rods) / now.rods - 1.0f);
        if (slotsFull && room->slots > now.slots)
            share += Weight(UpgradeType::BoatCapacity) * (static_cast<float>(room->slots) / now.slots - 1.0f);
        BotPurchase purchase;
        purchase.kind = BotPurchase::Kind::Boat;
        purchase.itemNo = no;
        purchase.priceType = item.PriceType;
        purchase.price = item.Price;
        // With the rod levels used up, going from 2 rods to 3 gives a share of 0.8 * 0.5 = 0.4;
        // halved, at 200 a minute, that adds 40.
        purchase.addedPerMinute = earnings.seaPerMinute * 0.5f * share;
        out.push_back(purchase);
    }
}

// Offers the first rod in the table's order that is not owned and has a payable price. Its worth
// is a flat 2% of the sea earnings, whichever rod it is.
void AddNextRod(const BotEarnings& earnings, std::vector<BotPurchase>& out) {
    UserDataManager* user = UserDataManager::instance();
    const auto& table = DataManager::instance()->ShopItemDataDictionary();
    auto rods = table.find(ShopItemType::Rod);
    if (rods == table.end()) return;
    for (const auto& [no, item] : rods->second) {
        if (user->IsContainsShopItem(ShopItemType::Rod, no) || !Payable(item.PriceType)) continue;
        BotPurchase purchase;
        purchase.kind = BotPurchase::Kind::Rod;
        purchase.itemNo = no;
        purchase.priceType = item.PriceType;
        purchase.price = item.Price;
        purchase.addedPerMinute = earnings.seaPerMinute * kRodLookShare;
        out.push_back(purchase);
        return;  // rods are a look: one after the other
    }
}

// The aquarium

struct TankFish {
    FishType fish;
    int level;
    float coinsPerMinute;
};

struct Tank {
    std::vector<TankFish> fish;
    float coinsPerMinute = 0.0f;  // made by all of them
    float moneyPerMinute = 0.0f;  // what those coins are worth

    // The share of the coins made that a tank of `capacity` keeps between two visits.
    float Kept(int capacity, float visitMinutes) const {
        // A tank that makes no coins loses none. Returning 1 also avoids dividing by 0, and makes
        // any added capacity worth nothing in AddTankCapacity.
        if (coinsPerMinute <= 0.0f) return 1.0f;
        // Room for 30 coins and a visit every 1.5 minutes take 20 coins a minute; a tank making 40
        // keeps half. The floor of 0.1 minutes guards against a visit time of 0.
        return std::min(1.0f, static_cast<float>(capacity) / std::max(0.1f, visitMinutes) / coinsPerMinute);
    }
};

Tank ReadTank() {
    Tank tank;
    if (!AquariumManager::IsInstance()) return tank;
    AquariumManager* aquarium = AquariumManager::instance();
    UserDataManager* user = UserDataManager::instance();
    for (const AquariumManager::FlockData& flock : aquarium->FlockDatas()) {
        const AquariumFishData* record = user->GetAquariumFishData(flock.FishType);
        // A flock without a saved record has no level to raise, and a period of 0 cannot be
        // divided by.
        if (!record || flock.GenerateEffectTimeMax <= 0.0f) continue;
        // The period is taken as seconds per coin: 15 seconds make 4 coins a minute.
        const float perMinute = 60.0f / flock.GenerateEffectTimeMax;
        tank.fish.push_back(TankFish{flock.FishType, record->fishLv, perMinute});
        tank.coinsPerMinute += perMinute;
        tank.moneyPerMinute += perMinute * static_cast<float>(aquarium->GetGenerateMoney(flock.FishType));
    }
    return tank;
}

void AddFishLevels(const BotEarnings& earnings, const Tank& tank, std::vector<BotPurchase>& out) {
    DataManager* data = DataManager::instance();
    AquariumManager* aquarium = AquariumManager::instance();
    const float kept = tank.Kept(aquarium->MaxCoinCount(), earnings.tankVisitMinutes);
    for (const TankFish& fish : tank.fish) {
        const FishUpgradeData* now = data->GetFishUpgradeDatas(fish.fish, fish.level);
        const FishUpgradeData* next = data->GetFishUpgradeDatas(fish.fish, fish.level + 1);
        if (!now || !next || !Payable(next->PriceType)) continue;
        float added = 0.0f;
        for (const FishUpgradeAbilityData& ability : next->FishUpgradeAbilityDatas) {
            // An ability the present level lacks starts from 0, so its whole value counts as
            // growth.
            float before = 0.0f;
            for (const FishUpgradeAbilityData& old : now->FishUpgradeAbilityDatas)
                if (old.FishAbilityType == ability.FishAbilityType) before = old.Ability;
            const float grown = ability.Ability - before;
            if (grown <= 0.0f) continue;
            if (ability.FishAbilityType == FishAbilityType::MoneyRegen) {
                // Each side is rounded before subtracting, so only a step in whole money counts:
                // 2.4 to 2.6 adds 1, while 2.6 to 3.4 adds 0.
                const float money = static_cast<float>(engine::Mathf::RoundToInt(ability.Ability) -
                                                       engine::Mathf::RoundToInt(before));
                // Extra money per coin, times this fish's coins, times the share that does not
                // overflow the tank.
                added += money * fish.coinsPerMinute * kept;
            } else if (std::optional<UpgradeType> stat = StatOf(ability.FishAbilityType)) {
                // A percentage on top of the multiplier the kept fish give already.
                const float multiplier = std::max(1.0f, aquarium->GetFishAbility(ability.FishAbilityType));
                // Five points more on a multiplier of 1.2 is a real growth of 0.05 / 1.2, not 5%.
                // For RodPower at 200 a minute that adds 200 * 0.6 * 0.05 / 1.2 = 5.
                added += earnings.seaPerMinute * Weight(*stat) * grown * 0.01f / multiplier;
            }
        }
        BotPurchase purchase;
        purchase.kind = BotPurchase::Kind::FishLevel;
        purchase.fish = fish.fish;
        purchase.level = fish.level + 1;
        purchase.priceType = next->PriceType;
        purchase.price = next->Price;
        purchase.addedPerMinute = added;
        out.push_back(purchase);
    }
}

void AddTankCapacity(const BotEarnings& earnings, const Tank& tank, std::vector<BotPurchase>& out) {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    const int level = user->GetUpgradeLv(UpgradeType::AquariumCapacity);
    const UpgradeData* next = data->GetUpgradeData(UpgradeType::AquariumCapacity, level + 1);
    if (level < 0 || !next || !Payable(next->PriceType)) return;
    const int capacity = AquariumManager::instance()->MaxCoinCount();
    // Only coins that overflow now can be gained. With 40 coins made a minute and a visit every
    // 1.5 minutes, going from 30 to 40 places raises the kept share from 0.5 to 0.67; if the tank
    // keeps everything already, the gain is 0.
    const float gained = tank.Kept(engine::Mathf::RoundToInt(next->Ability), earnings.tankVisitMinutes) -
                         tank.Kept(capacity, earnings.tankVisitMinutes);
    BotPurchase purchase;
    purchase.kind = BotPurchase::Kind::TankCapacity;
    purchase.upgrade = UpgradeType::AquariumCapacity;
    purchase.level = level + 1;
    purchase.priceType = next->PriceType;
    purchase.price = next->Price;
    purchase.addedPerMinute = tank.moneyPerMinute * std::max(0.0f, gained);
    out.push_back(purchase);
}

}  // namespace

// The list

std::vector<BotPurchase> Candidates(const BotEarnings& earnings) {
    std::vector<BotPurchase> out;
    // The helpers below call instance() on both managers without checking, so this test has to
    // come first.
    if (!UserDataManager::IsInstance() || !DataManager::IsInstance()) return out;
    AddBoatUpgrades(earnings, out);
    AddBoats(earnings, out);
    AddNextRod(earnings, out);
    // AddFishLevels and AddTankCapacity use the aquarium unchecked too. One reading of the tank
    // serves both, so they reckon with the same coins.
    if (AquariumManager::IsInstance()) {
        const Tank tank = ReadTank();
        AddFishLevels(earnings, tank, out);
        AddTankCapacity(earnings, tank, out);
    }
    // Unsorted, and not filtered by what the player can pay; callers do both.
    return out;
}

// An ad has no balance to compare with, so a purchase by ad comes out false here.
bool IsAffordable(const BotPurchase& purchase) {
    UserDataManager* user = UserDataManager::instance();
    if (purchase.priceType == PriceType::Money) return user->Money() >= purchase.price;
    if (purchase.priceType == PriceType::Gem) return user->Gem() >= purchase.price;
    return false;
}

int AffordableCount() {
    int count = 0;
    // The earnings passed in change only the added money, not which purchases are listed, so any
    // figures would give the same count. Each price is held against the full balance: with 100
    // money, two purchases at 80 count as 2.
    for (const BotPurchase& purchase : Candidates(BotEarnings{1.0f, 1.5f}))
        if (purchase.priceType == PriceType::Money && IsAffordable(purchase)) ++count;
    return count;
}

// The price of the money purchase with the best value, whether or not it can be paid yet; 0 when
// none adds anything. A price of 600 adding 30 (0.05) beats one of 1000 adding 40 (0.04). On a tie
// the earlier candidate stays.
int BestMoneyPrice(float seaPerMinute) {
    const BotPurchase* best = nullptr;
    // Kept in a local because `best` points into it until the price is read.
    const std::vector<BotPurchase> candidates = Candidates(BotEarnings{seaPerMinute, 1.5f});
    for (const BotPurchase& purchase : candidates)
        if (purchase.priceType == PriceType::Money && purchase.addedPerMinute > 0.0f &&
            (!best || purchase.Value(seaPerMinute) > best->Value(seaPerMinute)))
            best = &purchase;
    return best ? best->price : 0;
}

}  // namespace BotPurchases
