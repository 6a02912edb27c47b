/*
 * Keeps the caught fish in slots and gives them up to a sale. SaveFish picks a slot by the number
 * of living fish and swaps places when the unique fish would be buried. Both sales move fish types
 * from the load list to the unpaid list, so the saved load still contains them until MarkSold
 * removes them. Fish are held through handles, since one may be destroyed while it is listed.
 */
#include "game/sea/FishingLoad.h"
#include "game/sea/Sea.h"

#include <algorithm>

#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/Fish_Unique.h"
#include "game/ui/Tween.h"  // CameraFollow holds a handle to its time-scale tween

void FishingLoad::RefreshCapacity() {
    int boat = Session::instance()->GetBoatCapacity();
    // A boat capacity of 20 with 16 slots gives 16.
    capacity = std::min(boat, SettingCount());
}

int FishingLoad::FishCount() const {
    return static_cast<int>(
        std::count_if(loadFishList.begin(), loadFishList.end(), [](const auto& fish) { return fish.Get(); }));
}

void FishingLoad::ForgetGoneFish() {
    std::erase_if(loadFishList, [](const engine::Handle<Fish>& fish) { return !fish.Get(); });
}

bool FishingLoad::SaveFish(Fish* fish, engine::Transform*& slot, bool ignoreCapacity) {
    slot = nullptr;
    // Dropping dead entries first makes the living count equal to the list size, so the new
    // entry's index is also the slot number chosen here.
    ForgetGoneFish();
    const int s = FishCount();
    if (s >= capacity && !ignoreCapacity) return false;
    // ignoreCapacity lifts the boat's limit but not this one: with capacity 6 and 10 slots, a
    // seventh fish can be forced in, an eleventh can't.
    if (s >= SettingCount() || !fish) return false;  // restored lists never exceed the slots
    slot = transforms[s].Get();
    loadFishList.emplace_back(fish);
    Fish_Unique* unique = uniqueFish.Get();
    // Slots sharing a remainder form a column, so uniqueFishPosition must be above 0. With 2
    // columns and the unique fish stored at 3, slot 5 triggers the swap and slot 4 doesn't.
    // uniqueFishPos needs no update, as the swap stays in the same column.
    if (unique && s % uniqueFishPosition == uniqueFishPos % uniqueFishPosition) {
        // The new fish lands in the unique fish's column: they swap so the unique one stays on top.
        engine::Transform* newSlot = transforms[s].Get();
        engine::Transform* previous = nullptr;
        // In the Die state the unique fish's parent is its slot, so it is moved directly;
        // otherwise its flight is redirected and the old target becomes free.
        if (unique->State() == FishState::Die) {
            previous = unique->transform().parent();
            unique->transform().SetParent(newSlot, false);
            unique->transform().SetLocalPosition(engine::Vec::Zero);
        } else {
            previous = unique->FlyTarget();
            unique->SetFlyTarget(newSlot);
        }
        fish->transform().SetParent(previous, false);
        fish->transform().SetLocalPosition(engine::Vec::Zero);
        // The caller must get the freed slot, not the one picked above. The list keeps its storing
        // order, so after a swap an index no longer tells the slot.
        slot = previous;
    } else if (!unique) {
        if (auto* newUnique = dynamic_cast<Fish_Unique*>(fish)) {
            uniqueFish = newUnique;
            uniqueFishPos = s;
            if (RagdollController* ragdoll = newUnique->ragdollController()) ragdoll->SetTrigger(true);
        }
    }
    return true;
}

void FishingLoad::SellFish(engine::Transform* target, std::vector<engine::Handle<Fish>>& sellList,
                           int& money) {
    money = 0;
    sellList.clear();
    const engine::Vector3 remembered = target->position();
    // The target stands at the load's position while the fish are parented, which preserves their
    // offsets. With the load at x 10, a fish at 11 and the target at 50, the fish ends at 51 once
    // the target is moved back.
    target->SetPosition(transform().position());
    for (const auto& handle : loadFishList) {
        Fish* fish = handle.Get();
        if (!fish) continue;
        // The unique fish is held back here and added after the loop, which puts it last in
        // sellList.
        if (!dynamic_cast<Fish_Unique*>(fish)) {
            fish->transform().SetParent(target, true);
            sellList.emplace_back(fish);
            money += fish->Price();
        }
        unpaidFishTypes.push_back(ToInt(fish->FishType()));
        Sea::KeepCaughtFishType(fish->FishType());
    }
    if (Fish_Unique* unique = uniqueFish.Get()) {
        unique->transform().SetParent(target, true);
        sellList.emplace_back(unique);
        money += unique->Price();
    }
    target->SetPosition(remembered);
    loadFishList.clear();
    uniqueFish.Reset();
    if (CameraFollow::IsInstance()) CameraFollow::instance()->RefreshFishBackValue();
}

void FishingLoad::SellFish(bool active, StartAction startAction, FishAction arriveAction, bool flyAction,
                           float sellInterval) {
    if (active) {
        sellRoutine = StartRoutine(
            SellRoutine(std::move(startAction), std::move(arriveAction), flyAction, sellInterval));
    } else {
        if (sellRoutine) StopRoutine(sellRoutine);
        sellRoutine = {};
    }
}

bool FishingLoad::IsSelling() const {
    // The handle stays set after the routine has ended by itself, so the scheduler has to be asked
    // as well.
    return sellRoutine && gameObject().scene().Routines().IsRunning(sellRoutine);
}

engine::Routine FishingLoad::SellRoutine(StartAction startAction, FishAction arriveAction, bool flyAction,
                                         float sellInterval) {
    constexpr int kBatch = 3;
    // The load may be destroyed during a wait, so the loop tests this handle before touching
    // members again.
    engine::Handle<FishingLoad> self(this);
    while (self.Get() && !self->loadFishList.empty()) {
        // Seven fish leave as 3, 3 and 1, with a wait after each batch. An entry whose fish is
        // gone still uses up one of the three places.
        for (int i = 0; i < kBatch && !self->loadFishList.empty(); ++i) {
            engine::Handle<Fish> handle = self->loadFishList.back();
            self->loadFishList.pop_back();
            Fish* fish = handle.Get();
            if (!fish) continue;
            // For an ordinary fish the cast gives an empty handle, which can only match when
            // uniqueFish is already empty, so the reset changes nothing.
            if (self->uniqueFish == engine::Handle<Fish_Unique>(dynamic_cast<Fish_Unique*>(fish)))
                self->uniqueFish.Reset();
            // Recorded before startAction runs, so a save made from there still includes the fish
            // that has just left the list.
            self->unpaidFishTypes.push_back(ToInt(fish->FishType()));
            // With a destination the fish flies and arriveAction waits for the landing; without
            // one it runs immediately. A fish destroyed in between is skipped.
            StartCallback start = [handle, arriveAction, flyAction](engine::Transform* destination) {
                Fish* f = handle.Get();
                if (!f) return;
                if (destination) {
                    f->SetFly(
                        destination,
                        [handle, arriveAction] {
                            if (Fish* arrived = handle.Get(); arrived && arriveAction) arriveAction(arrived);
                        },
                        flyAction);
                } else if (arriveAction) {
                    arriveAction(f);
                }
            };
            if (startAction) startAction(fish, start);
            if (CameraFollow::IsInstance()) CameraFollow::instance()->RefreshFishBackValue();
        }
        co_await engine::WaitForSeconds(sellInterval);
    }
}

// Removes one entry for each paid fish: unpaid 1, 1, 2 with paid 1 leaves 1, 2. Types that aren't
// found are ignored.
void FishingLoad::MarkSold(const std::vector<int>& paidFishTypes) {
    for (const int type : paidFishTypes)
        if (auto it = std::find(unpaidFishTypes.begin(), unpaidFishTypes.end(), type);
            it != unpaidFishTypes.end())
            unpaidFishTypes.erase(it);
}

std::vector<int> FishingLoad::GetStageSaveData() const {
    std::vector<int> types;
    for (const auto& handle : loadFishList)
        if (Fish* fish = handle.Get()) types.push_back(ToInt(fish->FishType()));
    types.insert(types.end(), unpaidFishTypes.begin(), unpaidFishTypes.end());
    return types;
}

engine::Transform* FishingLoad::GetTarget(int pos) const {
    return pos >= 0 && pos < SettingCount() ? transforms[pos].Get() : nullptr;
}

engine::Vector3 FishingLoad::GetPosition(int pos) const {
    // A position outside the slots, or an empty slot handle, falls back to the load's own
    // transform.
    engine::Transform* t = GetTarget(pos);
    return t ? t->position() : transform().position();
}

engine::Vector3 FishingLoad::GetDirection(int pos) const {
    engine::Transform* t = GetTarget(pos);
    return t ? t->forward() : transform().forward();
}

std::vector<Fish*> FishingLoad::LoadFishList() const {
    std::vector<Fish*> fish;
    for (const auto& handle : loadFishList)
        if (Fish* f = handle.Get()) fish.push_back(f);
    return fish;
}
