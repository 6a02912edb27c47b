/*
 * Writes the economy of a run to a CSV file, one row per sampling interval. Open creates the file
 * and its header, then AfterFrame, called after each frame, waits for the game to load and for the
 * next sample time before it adds a row. The header and the rows are built separately from the
 * same enum tables, so their columns must be kept in the same order by hand.
 */
#include "app/EconomyCsv.h"

#include <algorithm>
#include <cstdio>

#include "app/BotPurchases.h"
#include "engine/core/Time.h"
#include "game/aquarium/AquariumManager.h"
#include "game/flow/GameManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/EconomyLedger.h"

bool EconomyCsv::Open(const std::string& path, std::string& error) {
    out.open(path, std::ios::trunc);
    if (!out) {
        error = "cannot write the economy table \"" + path + "\"";
        return false;
    }
    out << Header() << "\n";
    return static_cast<bool>(out);
}

// A new enum entry adds its column here and its value in Row without further edits; a fixed column
// has to be added in both places at the same position.
std::string EconomyCsv::Header() {
    std::string header = "time_s,stage,golden,money,gems";
    for (const auto& [source, name] : EnumNames<MoneySource>::Entries())
        header += ",earned_" + std::string(name);
    for (const auto& [sink, name] : EnumNames<MoneySink>::Entries()) header += ",spent_" + std::string(name);
    header += ",unnoted";
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries()) header += ",lv_" + std::string(name);
    header +=
        ",boat,rod,aquarium_fish,aquarium_fish_levels,aquarium_coins,aquarium_coin_money,day,affordable,"
        "best_price";
    return header;
}

// With a balance of 500, 300 earned and 100 spent, the ledger explains 200 and the result is 300.
long long EconomyCsv::Unnoted() {
    const EconomyLedger* ledger = EconomyLedger::instance();
    return UserDataManager::instance()->Money() - (ledger->TotalEarned() - ledger->TotalSpent());
}

// Uses the singletons without checking them, so they must exist; AfterFrame sees to that before it
// calls.
std::string EconomyCsv::Row(float time, long long baseline) {
    GameManager* game = GameManager::instance();
    UserDataManager* user = UserDataManager::instance();
    const EconomyLedger* ledger = EconomyLedger::instance();
    char at[32];
    std::snprintf(at, sizeof at, "%.1f", time);
    std::string row = at;
    auto add = [&row](long long value) { row += "," + std::to_string(value); };
    add(game->CurrentStageNo_Real());
    add(game->CurrentGoldStageNo() >= 0 ? 1 : 0);
    add(user->Money());
    add(user->Gem());
    for (const auto& [source, name] : EnumNames<MoneySource>::Entries()) add(ledger->EarnedBy(source));
    for (const auto& [sink, name] : EnumNames<MoneySink>::Entries()) add(ledger->SpentOn(sink));
    add(Unnoted() - baseline);
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries()) add(user->GetUpgradeLv(type));
    add(user->BoatNo());
    add(user->RodNo());
    const std::vector<int> kept = user->GetAquariumFishType();
    long long levels = 0;
    for (int fish : kept)
        if (const AquariumFishData* record = user->GetAquariumFishData(fish)) levels += record->fishLv;
    add(static_cast<long long>(kept.size()));
    add(levels);
    long long coinMoney = 0;
    for (int coin : user->GetAquariumCoins()) coinMoney += coin;
    add(static_cast<long long>(user->GetAquariumCoins().size()));
    add(coinMoney);
    add(user->Day());
    add(BotPurchases::AffordableCount());
    // The boat's earnings so far, as the autopilot reckons them, weigh the purchases.
    const float minutes = std::max(1.0f, time / 60.0f);
    const float sales =
        static_cast<float>(ledger->EarnedBy(MoneySource::Dock) + ledger->EarnedBy(MoneySource::MerchantShip));
    // The first minute counts as a whole one, so early sales are not blown up: 50 coins after 30 s
    // are 50 a minute, not 100. The floor of 10 keeps the rate above zero before the first sale.
    add(BotPurchases::BestMoneyPrice(std::max(10.0f, sales / minutes)));
    return row;
}

void EconomyCsv::AfterFrame() {
    if (!out.is_open() || !GameManager::IsInstance() || !GameManager::instance()->IsLoadComplete() ||
        !EconomyLedger::IsInstance() || !UserDataManager::IsInstance())
        return;
    const float now = engine::Time::time();
    if (now < nextSample) return;
    // Taken once, at the first row, so that row shows 0 unnoted and later rows show only what has
    // moved since.
    if (!baseline) baseline = Unnoted();  // what a loaded save brought along
    out << Row(now, *baseline) << "\n";
    // Hands each row to the system at once, so a run that ends abruptly keeps the rows written so
    // far.
    out.flush();
    // The next multiple of the interval, whatever the frame length.
    nextSample = (static_cast<int>(now / SampleSeconds) + 1) * SampleSeconds;
}
