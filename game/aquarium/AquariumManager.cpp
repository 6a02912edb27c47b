// Sections: start-up; adding a fish; the frame step; visits and taps; coins; automatic
// collection; abilities; the tank; helpers.

#include "game/aquarium/AquariumManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Haptics.h"
#include "game/aquarium/AquariumFishController.h"
#include "game/aquarium/AquariumLayers.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIAquarium.h"
#include "game/core/InputManager.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/UIManager.h"

namespace {

// Null until there is a UIManager, so callers test the result; production, payouts and collection
// all run without the screen and only skip their visuals.
UIAquarium* AquariumScreen() {
    return UIManager::IsInstance() ? UIManager::instance()->GetUI<UIAquarium>() : nullptr;
}

// Without a Session the step counts as Loading, so FrameStep takes none of its Aquarium branches:
// money is stacked instead of flown to the counter and coins stay unplaced.
GameStep CurrentStep() {
    return Session::IsInstance() ? Session::instance()->CurrentGameStep() : GameStep::Loading;
}

// Reports gold to the missions at the moment it is paid out. Money that FrameStep stacks away from
// the aquarium is therefore not reported there but in OnEnter, so it counts once.
void CountAquariumGold(int amount) {
    if (Session::IsInstance())
        Session::instance()->Signals().MissionProgress.Raise(ExplainType::Mission_AquariumGold, amount);
}

// A period below one second would make a coin every frame (or divide by zero).
float CoinPeriod(const FishData& data) {
    return static_cast<float>(std::max<int32_t>(data.GoldGenerateTime, 1));
}

// Seconds since the fish's last coin; a last coin "in the future" (the clock was set back) is now.
int64_t SecondsSinceLastCoin(AquariumFishData& record, DateTime now) {
    return std::max<int64_t>(0, LocalClock::WholeSecondsBetween(record.GetDateTime(), now));
}

}  // namespace

// Start-up

void AquariumManager::Load(std::function<void()> complete) {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    // Both steps must come before the fish are added: AddFish pays each fish up to the saved end
    // of automatic collection, so that end has to be capped first. The capacity limits the
    // catch-up loop below.
    RefreshMaxCount();
    CapAutomaticWindow();
    for (int fishNo : user->GetAquariumFishType()) {
        if (data->GetFishData(static_cast<FishType>(fishNo))) {
            AddFish(static_cast<FishType>(fishNo));
            continue;
        }
        const int stage = Session::IsInstance() ? Session::instance()->CurrentStageNo() : 0;
        engine::Log::Error("Aquarium Enter Error : " + std::to_string(stage) + "-" + std::to_string(fishNo) +
                           " ");
    }
    // While the window still runs no coins are laid out: AddFish has already paid the whole
    // periods up to now, and EnableAutomaticCollect emptied the tank when the window was bought.
    if (!IsRemainAutoCollect()) {
        const std::vector<int> saved = user->GetAquariumCoins();
        // These coins have no fish and no place yet. RePosition, called from OnEnter, gives them a
        // random point and drops them to the floor.
        for (int money : saved) NewCoin(nullptr, money, true, false);
        // Each overdue period becomes one coin, the earliest due first, until the tank is full.
        std::map<FishType, float> offsets;
        std::vector<int> amounts;
        // Example: a period of 60 s and a last coin 150 s ago give key -90. The first coin refiles
        // the fish at -30, the second at 30, which is not due, so the loop ends. With room for one
        // coin only, the fish stays filed at -30, still due.
        for (int free = maxCoinCount - static_cast<int>(saved.size()); free > 0; --free) {
            if (timeDictionary.empty() || timeDictionary.begin()->first > 0.0f) break;
            auto due = timeDictionary.begin();
            // The key and index are copied out before the erasing below, which may remove the map
            // entry that due points to. Emptied entries must go, because the loop reads front() of
            // the first entry without testing it.
            const float key = due->first;
            const int index = due->second.front();
            due->second.erase(due->second.begin());
            if (due->second.empty()) timeDictionary.erase(due);
            const FlockData& flock = flockDataList[static_cast<size_t>(index)];
            offsets[flock.FishType] = key;  // the moment this coin fell due, relative to now
            Reschedule(timeDictionary, key + flock.GenerateEffectTimeMax, index);
            const int money = GetGenerateMoney(flock.FishType);
            NewCoin(nullptr, money, true, false);
            amounts.push_back(money);
        }
        // Only the last offset of each fish is kept, -30 in the example above, so the saved
        // last-coin time agrees with the schedule. Only new amounts are added, since the saved
        // coins are already in the list.
        if (!offsets.empty()) user->SetDateTimeAquariumFishData(offsets);
        if (!amounts.empty()) user->AddAquariumCoinData(amounts);
    }
    if (complete) complete();
}

// The saved end of automatic collection can only lie as far ahead as the longest window
// the table sells; further ahead means the device's clock went back since it was bought.
void AquariumManager::CapAutomaticWindow() {
    // With no rows in the table the longest window stays 0, and an end that still lies ahead is
    // cut.
    int longest = 0;
    for (const auto& [level, minutes] : DataManager::instance()->AquariumAutomaticDataDictionary())
        longest = std::max(longest, minutes);
    UserDataManager* user = UserDataManager::instance();
    const DateTime now = LocalClock::Now();
    // The table is in minutes and the clock difference in seconds. If the longest window were 30
    // min, an end up to 1800 s ahead would stand and one 7200 s ahead would be cut to 30 min from
    // now.
    if (LocalClock::WholeSecondsBetween(now, user->GetAutoCollectTime()) <= int64_t{longest} * 60) return;
    engine::Log::Info("AquariumManager: the automatic collection ends beyond its longest window; cut to " +
                      std::to_string(longest) + " min");
    user->SetAutoCollectTime(longest);
}

// Adding a fish

void AquariumManager::AddFish(FishType fishType) {
    // A fish has one entry in flockDataList and one place in the schedule; adding it again would
    // make it produce twice.
    if (flockDataIndexDictionary.count(fishType)) return;
    const FishData* data = DataManager::instance()->GetFishData(fishType);
    AquariumFishData* record = UserDataManager::instance()->GetAquariumFishData(fishType);
    if (!data || !record) {
        engine::Log::Error("AquariumManager AddFish: fish " + std::to_string(ToInt(fishType)) +
                           (data ? " has no saved record" : " has no table row"));
        return;
    }
    FlockData flock;
    flock.FishType = fishType;
    // A holder that can't be made does not stop the fish: its handle stays empty, it still
    // produces, and users of the handle test it first.
    if (engine::GameObject* holder = engine::Prefabs::Instantiate(flockController, Root()))
        if (auto* controller = holder->GetComponent<AquariumFishController>()) {
            controller->Initiailze(fishType);
            flock.AquariumFishController = controller;
        }
    const float period = CoinPeriod(*data);
    // Must run before the elapsed time is read below, because it moves the last-coin time past the
    // periods it pays. Otherwise the same time would be paid here and turned into coins as well.
    PayOfflineWindow(fishType, period);
    flock.GenerateEffectTimeMax = period;
    const int index = static_cast<int>(flockDataList.size());
    flockDataList.push_back(flock);
    flockDataIndexDictionary[fishType] = index;
    record = UserDataManager::instance()->GetAquariumFishData(fishType);
    const int64_t elapsed = SecondsSinceLastCoin(*record, LocalClock::Now());
    // With a period of 60 s, 45 s elapsed files the fish at 15, and 150 s at -90, meaning overdue.
    // Load and FrameStep treat a key of 0 or less as due.
    Reschedule(timeDictionary, period - static_cast<float>(elapsed), index);
}

// Time inside an automatic-collection window is paid at once; time outside it is left for coins.
void AquariumManager::PayOfflineWindow(FishType fishType, float period) {
    UserDataManager* user = UserDataManager::instance();
    AquariumFishData* record = user->GetAquariumFishData(fishType);
    const DateTime last = record->GetDateTime();
    // A running window pays up to now, an ended one up to its end. If the last coin is later than
    // that end, the difference is negative and nothing is paid.
    const DateTime until = IsRemainAutoCollect() ? LocalClock::Now() : user->GetAutoCollectTime();
    // Only whole periods are paid. With 330 s and a period of 60 s that is 5 periods; the
    // last-coin time moves on by 300 s and the other 30 s still count toward the next coin.
    // CoinPeriod keeps the divisor at 1 or more.
    const int64_t periods = LocalClock::WholeSecondsBetween(last, until) / static_cast<int64_t>(period);
    if (periods <= 0) return;
    // The product is taken in 64 bits because a long absence could overflow an int, then limited
    // to the room left below MaxBalance. Periods cut off by that limit are used up too: the fish's
    // time moves on by all of them.
    const int64_t amount = periods * GetGenerateMoney(fishType);
    const int paid =
        static_cast<int>(std::min<int64_t>(amount, int64_t{UserDataManager::MaxBalance} - user->Money()));
    UserDataManager::Transaction together(*user);  // the pay and the fish's new time
    user->SetMoney(user->Money() + paid);
    EconomyLedger::Earned(MoneySource::Aquarium, paid);
    if (UIManager::IsInstance())
        if (UIGlobal* global = UIManager::instance()->UIGlobal()) global->RefreshGold();
    user->SetDateTimeAquariumFishData(fishType,
                                      last + std::chrono::seconds(periods * static_cast<int64_t>(period)));
    CountAquariumGold(paid);
}

// The frame step

void AquariumManager::Update() {
    FrameStep(engine::Time::deltaTime());
}

void AquariumManager::FrameStep(float frameTime) {
    // Added up even while the tank is full, when the schedule stays untouched. The first frame
    // with room again subtracts the whole sum, so a fish filed at 10 s moves to 2 s after 8 s of
    // full tank.
    stackTime += frameTime;
    const GameStep step = CurrentStep();
    if (CurCoinCount() < maxCoinCount) {
        UserDataManager* user = UserDataManager::instance();
        // Each due fish handled uses up one place, also when its money is collected automatically
        // and no coin appears, so one frame handles at most this many fish.
        int free = maxCoinCount - CurCoinCount();
        // Asked only once a coin is due: reading the local clock's fields costs a time-zone
        // lookup, and most frames no coin is.
        std::optional<bool> remainAutoCollect;
        auto automaticNow = [&] {
            if (!remainAutoCollect) remainAutoCollect = IsRemainAutoCollect();
            return *remainAutoCollect;
        };
        std::vector<int> amounts;
        // The schedule is rebuilt into a new map because the keys of a map can't be changed in
        // place. Walking the old one from its lowest key lets the most overdue fish take the free
        // places first.
        std::map<float, std::vector<int>> next;
        for (const auto& [key, indexes] : timeDictionary) {
            for (int index : indexes) {
                FlockData& flock = flockDataList[static_cast<size_t>(index)];
                // The key is tested before this frame's time is taken off. A fish at 0.01 with
                // 0.02 s accumulated is refiled at -0.01 and gets its coin at the next rebuild.
                if (free <= 0 || key > 0.0f) {
                    Reschedule(next, key - stackTime, index);
                    continue;
                }
                const int money = GetGenerateMoney(flock.FishType);
                AquariumFishController* fish = flock.AquariumFishController.Get();
                const bool automatic = automaticNow();
                UserDataManager::Transaction together(*user);  // the coin and the fish's new time
                if (automatic && step == GameStep::Aquarium) {
                    if (UIAquarium* screen = AquariumScreen(); screen && fish)
                        screen->GenerateFishGetItem(fish->transform().position(), money);
                    EconomyLedger::Earned(MoneySource::Aquarium, money);
                    Session::instance()->GetResource(PriceType::Money, money, EffectType::UIFlyMoney,
                                                     fish ? &fish->transform() : nullptr, true, false, 0.05f);
                    CountAquariumGold(money);
                } else if (automatic) {
                    // Away from the aquarium the money is only put aside. OnEnter pays it and
                    // enters it in the ledger and the missions, so neither is done here.
                    user->SetAquariumStackMoney(user->AquariumStackMoney() + money);
                } else {
                    // Outside the aquarium the coin stays unplaced but remembers its fish, and
                    // OnEnter later starts it at the fish's position.
                    NewCoin(fish, money, false, step == GameStep::Aquarium);
                    amounts.push_back(money);
                }
                user->SetDateTimeAquariumFishData(flock.FishType);
                --free;
                // Time by which the fish was overdue is dropped: a full period from now.
                Reschedule(next, flock.GenerateEffectTimeMax, index);
            }
        }
        timeDictionary = std::move(next);
        // Goes together with the swap above: the new keys already have this time taken off, and
        // keeping it would subtract it a second time.
        stackTime = 0.0f;
        if (!amounts.empty()) {
            user->AddAquariumCoinData(amounts);
            SetGauge();
        }
    }
    if (step == GameStep::Aquarium)
        if (UIAquarium* screen = AquariumScreen()) screen->RefreshAutomaticTime(AutoCollectSecondsLeft());
}

// Visits and taps

void AquariumManager::OnEnter() {
    UserDataManager* user = UserDataManager::instance();
    const int real = Session::instance()->CurrentStageNo_Real();
    // The flag is only raised here, and only with a fish in the tank to make the coin the tutorial
    // needs. It falls when ActiveTutorial(false) runs, which GetCoin does.
    if (!user->TutorialAquarium() && real == 2 && !flockDataList.empty()) tutorial = true;
    // Fish first: a coin made at sea starts at its fish's place.
    for (const FlockData& flock : flockDataList)
        if (AquariumFishController* fish = flock.AquariumFishController.Get()) fish->RePosition();
    for (FishCoin* coin : Coins()) coin->RePosition();
    if (const int stacked = user->AquariumStackMoney(); stacked > 0) {
        // Clearing the stack and paying it belong to one transaction, so that a save can't hold
        // the money twice or not at all.
        UserDataManager::Transaction together(*user);
        user->SetAquariumStackMoney(0);
        CountAquariumGold(stacked);
        EconomyLedger::Earned(MoneySource::Aquarium, stacked);
        Session::instance()->GetResource(PriceType::Money, stacked, EffectType::None, nullptr, true, true,
                                         0.01f);
    }
    // The listener holds a handle instead of this, so a press that arrives after the manager is
    // gone does nothing. InstanceID is the key by which OnExit removes the listener.
    engine::Handle<AquariumManager> self(this);
    InputManager::instance()->AddListener(Touch::Press, InstanceID, [self](engine::Vector2 position) {
        if (AquariumManager* manager = self.Get()) manager->OnTouchPress(position);
    });
    SetGauge();
}

void AquariumManager::OnExit() {
    if (InputManager::IsInstance()) InputManager::instance()->RemoveListener(Touch::Press, InstanceID);
    // A tutorial left unfinished takes its dim and arrow along: the sea shows its own step,
    // and the next visit shows this one again.
    if (tutorial) {
        // Switched off by hand, because ActiveTutorial(false) would also save the tutorial as
        // done.
        if (engine::GameObject* camera = aquariumTutorialCamera.Get()) camera->SetActive(false);
        if (UIManager::IsInstance())
            if (engine::GameObject* focus = UIManager::instance()->Focus()) focus->SetActive(false);
        if (UIAquarium* screen = AquariumScreen()) {
            screen->PlaceTutorialFocus(false, nullptr);
            screen->ActiveTutorialFinger(false);
        }
    }
}

void AquariumManager::OnTouchPress(engine::Vector2 position) {
    engine::Camera* camera = aquariumCamera.Get();
    if (!camera) return;
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(position.x, position.y, 0.0f));
    // Layer masks have one bit per layer, so layer 13 is bit 13 and the ray passes through floor
    // and rocks without reporting them.
    const uint32_t coins = 1u << AquariumLayers::Fish_Coin;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(ray.origin, ray.direction, std::max(depthBounds.y, floorReach), coins)) {
        engine::Collider* collider = hit.collider.Get();
        FishCoin* coin = collider ? collider->gameObject().GetComponentInParent<FishCoin>() : nullptr;
        // GetCoin switches a coin off at once, so a second hit on the same coin, from another of
        // its colliders, is skipped here and not paid again.
        if (!coin || !coin->isActiveAndEnabled()) continue;
        GetCoin(coin);
        if (!UserDataManager::instance()->Haptic()) continue;
        engine::sdk::Haptics::Get().VibratePulse();
    }
}

// Coins

FishCoin* AquariumManager::GenerateCoin() {
    // Takes a spare coin from the pool, or makes a new one under Root() when there is none. Null
    // means the prefab or its FishCoin component was not to be had.
    FishCoin* coin = waitFishCoinList.TakeOr([this]() -> FishCoin* {
        engine::GameObject* object = engine::Prefabs::Instantiate(coinObject, Root());
        return object ? object->GetComponent<FishCoin>() : nullptr;
    });
    if (!coin) return nullptr;
    coin->gameObject().SetActive(true);
    fishCoinList.emplace_back(coin);
    return coin;
}

// Initialize overwrites the fish, amount and movement state that a pooled coin still carries from
// its last use, so coins for the tank should be made here and not by GenerateCoin alone.
FishCoin* AquariumManager::NewCoin(AquariumFishController* fish, int money, bool offline, bool setPosition) {
    FishCoin* coin = GenerateCoin();
    if (coin) coin->Initialize(fish, money, offline, setPosition);
    return coin;
}

void AquariumManager::GetCoin(FishCoin* fishCoin) {
    if (!fishCoin) return;
    const int money = fishCoin->Money();
    UserDataManager::Transaction together(*UserDataManager::instance());  // paid and taken off the list
    EconomyLedger::Earned(MoneySource::Aquarium, money);
    Session::instance()->GetResource(PriceType::Money, money, EffectType::UIFlyMoney, &fishCoin->transform(),
                                     true, false, 0.05f);
    // Saved coins are plain amounts without an identity, so the entry is taken off by its value;
    // coins of equal worth are interchangeable.
    UserDataManager::instance()->RemoveAquariumCoinData(money);
    if (UIAquarium* screen = AquariumScreen())
        screen->GenerateFishGetItem(fishCoin->transform().position(), money);
    // Comes after the effects above, which need the coin's transform while it still lies in the
    // tank. The first coin collected also ends a pending tutorial, below.
    ReturnCoin(fishCoin);
    SetGauge();
    ActiveTutorial(false);
    CountAquariumGold(money);
}

// Only moves the coin from the tank list to the pool; paying it and removing it from the save is
// GetCoin's work. Leaving the list is what frees a place for FrameStep.
void AquariumManager::ReturnCoin(FishCoin* fishCoin) {
    if (!fishCoin) return;
    fishCoin->gameObject().SetActive(false);
    std::erase_if(fishCoinList,
                  [fishCoin](const engine::Handle<FishCoin>& c) { return c.Get() == fishCoin; });
    waitFishCoinList.Return(fishCoin);
}

// Returns a copy, so callers may collect coins while walking it. Handles whose coin is gone are
// left out, though CurCoinCount still counts them.
std::vector<FishCoin*> AquariumManager::Coins() const {
    std::vector<FishCoin*> coins;
    for (const auto& handle : fishCoinList)
        if (FishCoin* coin = handle.Get()) coins.push_back(coin);
    return coins;
}

// Automatic collection

bool AquariumManager::IsRemainAutoCollect() const {
    return AutoCollectSecondsLeft() > 0;
}

int64_t AquariumManager::AutoCollectSecondsLeft() const {
    // Without user data 0 reads as no automatic collection running.
    if (!UserDataManager::IsInstance()) return 0;
    return LocalClock::WholeSecondsBetween(LocalClock::Now(),
                                           UserDataManager::instance()->GetAutoCollectTime());
}

void AquariumManager::EnableAutomaticCollect() {
    UserDataManager* user = UserDataManager::instance();
    // The new end is set before the coins are collected, so the timer shown next already has the
    // new window.
    user->SetAutoCollectTime(
        DataManager::instance()->GetAquariumAutomaticTime(user->GetAquariumAutomaticLv()));
    if (UIAquarium* screen = AquariumScreen()) screen->RefreshAutomaticTime(AutoCollectSecondsLeft());
    // GetCoin removes the coin from this very list, so the loop takes the front until nothing is
    // left instead of iterating. Dead handles must be erased here, or the loop would never end.
    while (!fishCoinList.empty()) {
        FishCoin* coin = fishCoinList.front().Get();
        if (!coin) {
            fishCoinList.erase(fishCoinList.begin());
            continue;
        }
        GetCoin(coin);
    }
    // Each fish keeps the part of its period already run (at most one period): its
    // last-coin time stays where it was, held within the last period.
    const DateTime now = LocalClock::Now();
    std::map<FishType, float> offsets;
    for (const FlockData& flock : flockDataList) {
        AquariumFishData* record = user->GetAquariumFishData(flock.FishType);
        if (!record) continue;
        // With a period of 60 s, a coin 20 s ago gives -20, while 400 s of waiting at a full tank
        // gives -60. Left at 400 s, the next load would pay that earlier wait as if it had been
        // inside the window.
        const float run =
            std::min(static_cast<float>(SecondsSinceLastCoin(*record, now)), flock.GenerateEffectTimeMax);
        offsets[flock.FishType] = -run;
    }
    if (!offsets.empty()) user->SetDateTimeAquariumFishData(offsets);
}

// Abilities

int AquariumManager::GetGenerateMoney(FishType fishType) const {
    UserDataManager* user = UserDataManager::instance();
    const AquariumFishData* record = user ? user->GetAquariumFishData(fishType) : nullptr;
    // A fish without a saved record is priced at level 0.
    return DataManager::instance()->GetGenerateMoney(fishType, record ? record->fishLv : 0,
                                                     FishAbilityType::MoneyRegen);
}

float AquariumManager::GetFishAbility(FishAbilityType abilityType) const {
    float sum = 100.0f;
    if (!UserDataManager::IsInstance() || !DataManager::IsInstance()) return 1.0f;
    DataManager* data = DataManager::instance();
    for (int fishNo : UserDataManager::instance()->GetAquariumFishType()) {
        const FishUpgradeData* row = data->GetFishUpgradeDatasCurLv(static_cast<FishType>(fishNo));
        if (!row) continue;  // a level beyond the table adds nothing
        for (const FishUpgradeAbilityData& ability : row->FishUpgradeAbilityDatas)
            if (ability.FishAbilityType == abilityType) {
                // Abilities add up and do not multiply: two fish with 15 and 10 give 100 + 15 + 10
                // = 125, returned as 1.25. The break lets a fish's row count once per ability
                // type.
                sum += ability.Ability;
                break;
            }
    }
    return sum * 0.01f;
}

// Capacity, tutorial and the tank

void AquariumManager::RefreshMaxCount() {
    const UpgradeData* row = DataManager::instance()->GetCurrentUpgradeData(UpgradeType::AquariumCapacity);
    // The capacity is cached, so an upgrade takes effect only when this runs again. Without a row
    // it is 0 and FrameStep makes no coins.
    maxCoinCount = row ? engine::Mathf::RoundToInt(row->Ability) : 0;
}

void AquariumManager::ActiveTutorial(bool active) {
    if (!tutorial) return;
    // Switching off means finished: the flag is cleared and the save marked, so later calls return
    // at the top until OnEnter raises the flag again, which it won't once the save is marked.
    if (!active) {
        tutorial = false;
        UserDataManager::instance()->SetTutorialAquarium(true);
    }
    if (engine::GameObject* camera = aquariumTutorialCamera.Get()) camera->SetActive(active);
    if (UIManager::IsInstance())
        if (engine::GameObject* focus = UIManager::instance()->Focus()) focus->SetActive(active);
    if (UIAquarium* screen = AquariumScreen()) {
        engine::GameObject* camera = aquariumTutorialCamera.Get();
        screen->PlaceTutorialFocus(active, camera ? camera->GetComponent<engine::Camera>() : nullptr);
        screen->ActiveTutorialFinger(active);
    }
}

engine::Vector3 AquariumManager::GetRandomPosition() const {
    engine::Camera* camera = aquariumCamera.Get();
    engine::Transform* root = Root();
    // Without a camera there is no view to pick a point from, so the root's position or the origin
    // serves.
    if (!camera) return root ? root->position() : engine::Vector3(0.0f);
    const float x = engine::Random::Range(widthBounds.x, widthBounds.y);
    const float y = engine::Random::Range(heightBounds.x, heightBounds.y);
    engine::Ray ray = camera->ViewportPointToRay(engine::Vector3(x, y, 0.0f));
    const float distance = engine::Random::Range(depthBounds.x, depthBounds.y);
    const engine::Vector3 from = camera->transform().position();
    const engine::Vector3 candidate = from + ray.direction * distance;
    // A hit means the floor or a rock lies between the camera and the chosen point, which would be
    // hidden or outside the tank. The point where the ray struck, raised by 3 units, is used
    // instead.
    engine::RaycastHit hit;
    // The floor and rocks only: a unique fish's own trigger bodies share their layer.
    if (engine::Physics::Raycast(from, engine::Vec::Normalized(candidate - from), hit,
                                 engine::Vec::Distance(from, candidate), 1u << AquariumLayers::Fish_Catch,
                                 false))
        return hit.point + engine::Vec::Up * 3.0f;
    return candidate;
}

// Helpers

void AquariumManager::Reschedule(std::map<float, std::vector<int>>& schedule, float key, int index) const {
    // Fish due at the same moment share one key, so each key holds a list; a single index per key
    // would drop all but one of them.
    schedule[key].push_back(index);
}

engine::Transform* AquariumManager::Root() const {
    // The root set in the scene goes first, then the Session's aquarium object. Null is possible,
    // and GetRandomPosition allows for it.
    if (engine::Transform* root = aquariumRoot.Get()) return root;
    if (Session::IsInstance())
        if (engine::GameObject* scene = Session::instance()->AquariumRoot()) return &scene->transform();
    return nullptr;
}

void AquariumManager::SetGauge() const {
    if (UIAquarium* screen = AquariumScreen())
        if (UISpace_Aquarium* space = screen->UISpace()) space->SetGauge();
}
