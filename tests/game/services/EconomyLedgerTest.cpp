// Every place that pays the player or takes a price notes it in the economy ledger with its
// source or sink, so the report's earnings by source add up to the balance.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIItem_FishList.h"
#include "game/aquarium/UIPopup_CapacityUpgrade.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/missions/MissionManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/EconomyLedger.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIStore.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayingGameTest.h"

namespace {

// The helpers fetch the singletons on each call and keep no pointers to them.
class EconomyLedgerTest : public PlayingGameTest {
protected:
    EconomyLedgerTest() : PlayingGameTest("reel_ledger_") {}
    static UserDataManager* User() { return UserDataManager::instance(); }
    static EconomyLedger* Ledger() { return EconomyLedger::instance(); }
    // The balance change the ledger can account for: earning 25 and spending 10 gives 15.
    static long long Net() { return Ledger()->TotalEarned() - Ledger()->TotalSpent(); }
};

}  // namespace

TEST_F(EconomyLedgerTest, EachPaymentAndPriceIsNotedUnderItsSourceOrSink) {
    DataManager* data = DataManager::instance();
    struct Case {
        const char* what;
        int gift;  // money given first (unnoted, like the developer panel's), so the price can be paid
        std::function<void()> act;
        // A function and not a number, because the total is read both before and after the act.
        std::function<long long()> noted;  // the ledger total the act must raise
    };
    const Case cases[] = {
        {"an upgrade bought with money", 100000,
         [] { GameManager::instance()->Upgrade(UpgradeType::RodPower); },
         [] { return Ledger()->SpentOn(MoneySink::Upgrades); }},
        {"a boat bought in the shop", 100000, [] { UIStore::Find<UIShop>()->ButtonAction(1); },
         [] { return Ledger()->SpentOn(MoneySink::Shop); }},
        {"the first calendar day claimed", 0, [] { MissionManager::instance()->Claim(1, nullptr, [] {}); },
         [] { return Ledger()->EarnedBy(MoneySource::Missions); }},
        {"an aquarium coin tapped", 0,
         [] {
             User()->NewAquariumFishData(FishType::Fish_01);
             FishCoin* coin = AquariumManager::instance()->GenerateCoin();
             coin->Initialize(nullptr, 25, true, false);
             // The saved coin record gets the same 25 as the coin in the scene, the amount the
             // aquarium total at the end counts on.
             User()->AddAquariumCoinData(25);
             AquariumManager::instance()->GetCoin(coin);
         },
         [] { return Ledger()->EarnedBy(MoneySource::Aquarium); }},
        {"automatic-collection money stacked at sea, paid on entering the tank", 0,
         [] {
             // Entering the tank pays out the stack; leaving it again keeps the later cases from
             // running inside it.
             User()->SetAquariumStackMoney(40);
             AquariumManager::instance()->OnEnter();
             AquariumManager::instance()->OnExit();
         },
         [] { return Ledger()->EarnedBy(MoneySource::Aquarium); }},
        {"an aquarium fish level bought", 100000,
         [] {
             // The fish is added first, so the level is bought for one the player owns.
             User()->NewAquariumFishData(FishType::Fish_02);
             UIManager::instance()->GetPopup<UIPopup_FishList>()->Card(FishType::Fish_02)->UpgradeByPrice();
         },
         [] { return Ledger()->SpentOn(MoneySink::AquariumFish); }},
        {"a bigger tank bought", 100000,
         [] {
             UIManager::instance()->SetPopup(PopupType::AquariumCapacityUpgrade);
             UIManager::instance()->GetPopup<UIPopup_CapacityUpgrade>()->ClaimByPrice();
         },
         [] { return Ledger()->SpentOn(MoneySink::AquariumTank); }},
    };
    for (const Case& k : cases) {
        User()->SetMoney(User()->Money() + k.gift);
        // Read after the gift, which the ledger does not know about. With a gift of 100000 and a
        // price of 300, both the balance and Net() must then move by -300.
        const int moneyBefore = User()->Money();
        const long long netBefore = Net(), notedBefore = k.noted();
        k.act();
        // Catches an amount noted under the wrong heading, which the balance comparison below
        // would miss, since Net() adds up all sources and sinks.
        EXPECT_GT(k.noted(), notedBefore) << k.what;
        // What the balance moved is exactly what the ledger noted.
        EXPECT_EQ(User()->Money() - moneyBefore, Net() - netBefore) << k.what;
        // Gives anything the act left for later frames time to run before the next case takes its
        // readings.
        session->engine.RunFrames(2);
    }
    // Exact totals over the whole run: they also fail if another case noted money under the same
    // heading. Two cases share the aquarium source, hence 25 + 40 = 65, and the prices expected
    // are those of the level 1 records.
    EXPECT_EQ(Ledger()->EarnedBy(MoneySource::Missions), data->GetDayMissionData(1)->RewardCount);
    EXPECT_EQ(Ledger()->EarnedBy(MoneySource::Aquarium), 25 + 40);
    EXPECT_EQ(Ledger()->SpentOn(MoneySink::Upgrades), data->GetUpgradeData(UpgradeType::RodPower, 1)->Price);
    EXPECT_EQ(Ledger()->SpentOn(MoneySink::Shop), data->GetShopItemData(ShopItemType::Ship, 1)->Price);
}

TEST_F(EconomyLedgerTest, NothingMovedIsNothingNoted) {
    // Zero and negative amounts are dropped, not added: the -5 must leave the total earned at 0
    // instead of lowering it.
    EconomyLedger::Earned(MoneySource::Dock, 0);
    EconomyLedger::Earned(MoneySource::Ads, -5);
    EconomyLedger::Spent(MoneySink::Upgrades, 0);
    EXPECT_EQ(Ledger()->TotalEarned(), 0);
    EXPECT_EQ(Ledger()->TotalSpent(), 0);
    // An upgrade that cannot be paid (the tutorial shows the no-money notice) notes nothing.
    User()->SetMoney(0);
    GameManager::instance()->Upgrade(UpgradeType::RodPower);
    // The note has to depend on the payment going through, not on the upgrade being asked for.
    EXPECT_EQ(Ledger()->SpentOn(MoneySink::Upgrades), 0);
}
