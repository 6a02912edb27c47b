#pragma once
// The stack of caught fish on a boat: slots filled in order, the capacity rule, the one
// unique fish kept on top of its column, and the two ways of giving the fish up (all at
// once with their total price, or a paced stream of batches of three).

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

#include "game/sea/Fish_Unique.h"
#include "game/sea/SeaParts.h"

class FishingLoad : public FishHold {
public:
    // Editor-set.
    std::vector<engine::Handle<engine::Transform>> transforms;  // the slots, in fill order
    int uniqueFishPosition = 2;                                 // slot columns of the unique-fish rule

    // Capacity.
    void RefreshCapacity();  // the boat capacity, never above the slot count
    void RefreshCapacity(int capacity) override { this->capacity = capacity; }

    // Storing: false (and no slot) when full, unless `ignoreCapacity`.
    bool SaveFish(Fish* fish, engine::Transform*& slot, bool ignoreCapacity) override;

    // Selling at once: every fish moves to `target` keeping the deck arrangement; the
    // unique fish is always last. `money` is the plain sum of the prices.
    void SellFish(engine::Transform* target, std::vector<engine::Handle<Fish>>& sellList,
                  int& money) override;
    // The paced sale: three fish per `sellInterval`, the last caught first.
    void SellFish(bool active, StartAction startAction, FishAction arriveAction, bool flyAction,
                  float sellInterval) override;

    // The saved load: the fish on board, then the fish given up to a sale not yet paid.
    std::vector<int> GetStageSaveData() const;
    // The sale of every fish given up so far has been paid: they leave the saved load.
    void MarkSold() override { unpaidFishTypes.clear(); }
    // Only these fish (by type, one entry each) were paid; the others given up stay unpaid.
    void MarkSold(const std::vector<int>& paidFishTypes) override;
    int UnpaidFishCount() const { return static_cast<int>(unpaidFishTypes.size()); }
    engine::Transform* GetTarget(int pos) const;
    engine::Vector3 GetPosition(int pos) const;
    engine::Vector3 GetDirection(int pos) const;

    // Queries.
    std::vector<Fish*> LoadFishList() const override;  // valid for the calling frame
    bool EnableSave() const override { return FishCount() < capacity; }
    bool EnableUniqueFish() const { return !uniqueFish.Get(); }
    int FishCount() const override;  // the fish on board: one destroyed on its way is not counted
    int SettingCount() const override { return static_cast<int>(transforms.size()); }
    int Capacity() const override { return capacity; }
    bool IsSelling() const override;

private:
    engine::Routine SellRoutine(StartAction startAction, FishAction arriveAction, bool flyAction,
                                float sellInterval);

    void ForgetGoneFish();  // drops the entries of fish that no longer exist

    engine::RoutineHandle sellRoutine;
    int uniqueFishPos = 0;  // slot the unique fish got when stored
    engine::Handle<Fish_Unique> uniqueFish;
    std::vector<engine::Handle<Fish>> loadFishList;  // storing order, unique fish included
    int capacity = 0;
    std::vector<int> unpaidFishTypes;  // given up by SellFish, cleared by MarkSold
};
