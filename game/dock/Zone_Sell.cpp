// Sections: entering and leaving - the paced hand-out - paying.

#include "game/dock/Zone_Sell.h"
#include "game/sea/Sea.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/Haptics.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/SeaFish.h"
#include "game/sea/SeaLayers.h"
#include "game/services/AdManager.h"
#include "game/services/EconomyLedger.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIManager.h"

FishHold* Zone_Sell::PlayerLoad() {
    return Sea::PlayerLoad();
}

void Zone_Sell::RefreshLoadGauge() {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    if (hud && hud->GetUISpace()) hud->GetUISpace()->SetGauge();
}

// Entering and leaving

void Zone_Sell::OnEnter(SeaPlayer& player) {
    // A boat already held by a zone is left alone, which also stops a second hand-out from
    // starting here.
    if (player.InShop()) return;
    FishHold* load = PlayerLoad();
    if (!load) return;
    // OnExit compares against this mark to know that the visit belongs to this zone.
    player.SetInShop(this);
    engine::Handle<Zone_Sell> self(this);
    // The hold calls the first callback for a fish leaving the deck and the second when it lands.
    // Both look the zone up through a handle, as it may be gone by then.
    load->SellFish(
        true,
        [self](Fish* fish, FishHold::StartCallback start) {
            Zone_Sell* zone = self.Get();
            if (!zone || !fish) return;
            const SeaFish flying(fish);
            // Counted as flying before its flight starts, so the sale cannot be closed while this
            // fish is on its way.
            zone->flyingFish.push_back(flying.FishHandle());
            RefreshLoadGauge();
            if (!UserDataManager::IsInstance() || UserDataManager::instance()->Haptic())
                engine::sdk::Haptics::Get().LightVibration();
            // The fish leaves the boat for the dock: it flies in world space from here on.
            flying.transform().SetParent(&zone->transform(), true);
            // The flight begins only with this call, after the fish has left the boat's hierarchy;
            // otherwise the moving boat would drag it along.
            start(zone->sellTarget.Get());
        },
        [self](Fish* fish) {
            if (Zone_Sell* zone = self.Get(); zone && fish) zone->Arrive(*fish);
        },
        true, SellInterval);
    if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnIndicator(&transform());
}

void Zone_Sell::OnExit(SeaPlayer& player) {
    if (player.InShop() != this) return;
    // With nothing in the air, what has landed is settled now. Otherwise the last landing does it
    // in Arrive, even though the boat has left.
    if (FlyFishCount() == 0) GenerateMoney();
    if (FishHold* load = PlayerLoad()) load->SellFish(false, nullptr, nullptr, true, SellInterval);
    player.SetInShop(nullptr);
    if (AdManager::IsInstance()) AdManager::instance()->ShowInterAd([](int) {});
}

// The paced hand-out

void Zone_Sell::Arrive(Fish& landed) {
    const SeaFish fish(&landed);
    Sea::KeepCaughtFishType(fish.FishType());
    // Taken off the list before the check at the end: with three fish in the air the count falls
    // to 2, 1 and 0, and the third landing pays.
    std::erase(flyingFish, fish.FishHandle());
    // Sums plain prices; the fish-value ratio is applied once in Pay.
    getMoney += fish.Price();
    landedFishTypes.push_back(ToInt(fish.FishType()));
    // A small random shift keeps fish that land on the same point from overlapping exactly, so
    // physics can spread the pile.
    fish.transform().SetPosition(fish.transform().position() + engine::Random::OnUnitSphere() * 0.1f);
    // Reuses a body the fish already has, then hands it to gravity with a solid collider so that
    // it rests on the pile.
    auto* body = fish.gameObject().GetComponent<engine::Rigidbody>();
    if (!body) body = fish.gameObject().AddComponent<engine::Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    body->mass = 100.0f;
    body->angularDrag = 1.0f;
    body->drag = 0.5f;
    if (auto* collider = fish.gameObject().GetComponent<engine::Collider>()) collider->isTrigger = false;
    fish.SetFishState(FishState::Sell);
    SeaLayers::SetLayerRecursively(fish.gameObject(), SeaLayers::Container);
    sellFishList.push_back(fish.FishHandle());
    if (FlyFishCount() == 0) GenerateMoney();
}

int Zone_Sell::FlyFishCount() const {
    // A fish destroyed on its way never lands; it is no longer waited for.
    return static_cast<int>(std::count_if(flyingFish.begin(), flyingFish.end(),
                                          [](const auto& fish) { return static_cast<bool>(SeaFish(fish)); }));
}

// Paying

void Zone_Sell::GenerateMoney() {
    // Turning the colliders into triggers lets the pile fall through the floor. The random part
    // has length 1, so the vertical speed lies between -3 and -1 and no fish starts upwards.
    for (const auto& handle : sellFishList) {
        const SeaFish fish(handle);
        if (!fish) continue;
        if (auto* body = fish.gameObject().GetComponent<engine::Rigidbody>())
            body->SetVelocity(engine::Vector3(0.0f, -2.0f, 0.0f) + engine::Random::OnUnitSphere());
        if (auto* collider = fish.gameObject().GetComponent<engine::Collider>()) collider->isTrigger = true;
    }
    sellFishList.clear();
    // Drops only the handles of destroyed fish; those still flying stay for a later payment.
    std::erase_if(flyingFish, [](const engine::Handle<Fish>& fish) { return !SeaFish(fish); });
    // The list is moved out and explicitly cleared, since a moved-from vector has no guaranteed
    // content, so later landings are recorded afresh.
    const std::vector<int> paid = std::move(landedFishTypes);
    landedFishTypes.clear();
    Pay(&paid);
}

void Zone_Sell::Pay(const std::vector<int>* paidFishTypes) {
    // The money and the saved load without the sold fish, at once.
    UserDataManager::Transaction together(*UserDataManager::instance());
    Session* game = Session::instance();
    // Rounded once over the whole sale: three fish at 3 with a ratio of 1.25 give 11.25, paid as
    // 11, where rounding each fish would give 12.
    const int money = engine::Mathf::RoundToInt(game->FishValueUpRatio() * static_cast<float>(getMoney));
    // Reset as soon as it is read, so the same landings cannot be paid twice.
    getMoney = 0;
    if (FishHold* load = PlayerLoad()) {
        // A list, even an empty one, limits the removal to those fish. Fish still in the air
        // therefore stay in the saved load.
        if (paidFishTypes)
            load->MarkSold(*paidFishTypes);
        else
            load->MarkSold();
    }
    if (money > 0) {
        ++payments;
        SoundManager::Play(GameSound::Sale);
        engine::Log::Info("Sale for " + std::to_string(money) + " Money");
        EconomyLedger::Earned(MoneySource::Dock, money);
        game->GetResource(PriceType::Money, money, EffectType::UIFlyMoney, sellTarget.Get(), true, true,
                          0.01f);
    }
    // Saved even when nothing was paid, and after the payment, so the new balance and load are in
    // place.
    game->StageSave(true, false);
    game->PlayerSave(true);
}
