/*
 * Adds noted amounts to one running total per source or sink, and counts sea events in tallies of
 * their own. The static notes look up the ledger through Feature::Owner and drop the note when
 * there is none, so callers need no check. Enum values index the arrays directly and must stay
 * within their counts.
 */
#include "game/services/EconomyLedger.h"

#include <numeric>

#include "game/core/Feature.h"

void EconomyLedger::Earned(MoneySource source, int amount) {
    if (amount <= 0) return;
    if (EconomyLedger* ledger = Feature::Owner<EconomyLedger>("Earned", EnumName(source)))
        ledger->Add(source, amount);
}

void EconomyLedger::Spent(MoneySink sink, int amount) {
    if (amount <= 0) return;
    if (EconomyLedger* ledger = Feature::Owner<EconomyLedger>("Spent", EnumName(sink)))
        ledger->Add(sink, amount);
}

void EconomyLedger::Met(SeaEvent event) {
    if (EconomyLedger* ledger = Feature::Owner<EconomyLedger>("Met", EnumName(event)))
        ++ledger->seaEvents[static_cast<size_t>(ToInt(event))].met;
}

void EconomyLedger::Taken(SeaEvent event) {
    if (EconomyLedger* ledger = Feature::Owner<EconomyLedger>("Taken", EnumName(event)))
        ++ledger->seaEvents[static_cast<size_t>(ToInt(event))].taken;
}

// Touches only the event's tally: 500 of money paid by a Shark leaves TotalEarned unchanged until
// it is also noted through Earned.
void EconomyLedger::Paid(SeaEvent event, PriceType type, int amount) {
    if (amount <= 0 || (type != PriceType::Money && type != PriceType::Gem)) return;
    if (EconomyLedger* ledger = Feature::Owner<EconomyLedger>("Paid", EnumName(event))) {
        SeaEventTally& tally = ledger->seaEvents[static_cast<size_t>(ToInt(event))];
        (type == PriceType::Money ? tally.money : tally.gems) += amount;
    }
}

long long EconomyLedger::TotalEarned() const {
    // The 0LL start value makes the sum run in long long; a plain 0 would add up in int.
    return std::accumulate(earned.begin(), earned.end(), 0LL);
}

long long EconomyLedger::TotalSpent() const {
    return std::accumulate(spent.begin(), spent.end(), 0LL);
}

void EconomyLedger::Add(MoneySource source, int amount) {
    earned[static_cast<size_t>(ToInt(source))] += amount;
}

void EconomyLedger::Add(MoneySink sink, int amount) {
    spent[static_cast<size_t>(ToInt(sink))] += amount;
}
