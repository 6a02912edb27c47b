#pragma once
// The parts of the sea that other features hold and work with: the stage being played,
// the player's boat and a load of fish (the boat's, or a ship's hold). The sea's own
// classes implement them; other features know only these, through game/sea/Sea.h.

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
class Rigidbody;
}  // namespace engine
class DockArea;
class Fish;

// A stack of caught fish: slots filled in order, up to a capacity, given up all at once or
// in a paced stream.
class FishHold : public engine::Component {
public:
    using StartCallback = std::function<void(engine::Transform* destination)>;
    using StartAction = std::function<void(Fish* fish, StartCallback start)>;
    using FishAction = std::function<void(Fish* fish)>;

    virtual void RefreshCapacity(int capacity) = 0;

    // Storing: false (and no slot) when full, unless `ignoreCapacity`.
    virtual bool SaveFish(Fish* fish, engine::Transform*& slot, bool ignoreCapacity) = 0;
    // Selling at once: every fish moves to `target` keeping the deck arrangement; the
    // unique fish is always last. `money` is the plain sum of the prices.
    virtual void SellFish(engine::Transform* target, std::vector<engine::Handle<Fish>>& sellList,
                          int& money) = 0;
    // The paced sale: three fish per `sellInterval`, the last caught first.
    virtual void SellFish(bool active, StartAction startAction, FishAction arriveAction, bool flyAction,
                          float sellInterval) = 0;
    // The sale of every fish given up so far has been paid: they leave the saved load.
    virtual void MarkSold() = 0;
    // Only these fish (by type, one entry each) were paid; the others given up stay unpaid.
    virtual void MarkSold(const std::vector<int>& paidFishTypes) = 0;

    virtual std::vector<Fish*> LoadFishList() const = 0;  // valid for the calling frame
    virtual bool EnableSave() const = 0;
    virtual int FishCount() const = 0;  // the fish on board: one destroyed on its way is not counted
    virtual int SettingCount() const = 0;
    virtual int Capacity() const = 0;
    virtual bool IsSelling() const = 0;
};

// The player's boat as the other features steer, stop and refit it.
class SeaPlayer : public engine::Component {
public:
    // The turning child that carries the boat; null while it has none.
    virtual engine::Transform* Rotate() const = 0;
    virtual engine::Rigidbody* Body() const = 0;
    virtual void SetEnableControl(bool enable) = 0;
    // The zone or item holding the boat (docked, unloading); null while it sails free.
    virtual engine::Component* InShop() const = 0;
    virtual void SetInShop(engine::Component* component) = 0;
    // The boat animator's "Move" (with `cameraView` the camera follows the change of view) and "Speed".
    virtual void SetAnimatorMove(bool move, bool cameraView) = 0;
    virtual void SetAnimatorSpeed(float speed) = 0;

    // Refits after a purchase or a boost: `no` -1 keeps the saved choice.
    virtual void RefreshBoat(int no) = 0;
    virtual void RefreshBoatSpeed() = 0;
    virtual void RefreshBoatCapacity() = 0;
    virtual void RefreshRodPower() = 0;
    virtual void RefreshBoatCharacter(int no) = 0;
    virtual void RefreshBoatRodSkin(int no) = 0;
    // The load of the boat on the water; null without one.
    virtual FishHold* BoatLoad() const = 0;
    // The rod mounts of the boat on the water; -1 without a boat.
    virtual int BoatRodPoints() const = 0;
};

// The stage being played, as the other features read and touch it.
class SeaStage : public engine::Component {
public:
    virtual DockArea* Dock() const = 0;
    virtual void SetDock(DockArea* dock) = 0;  // the dock's part, while the stage is built
    virtual float FishingRatio() const = 0;
    virtual float InstanceRVRatio() const = 0;
    virtual bool FreeItem() const = 0;

    // The first-stage tutorial: whether it runs, its step towards the upgrade zone, its end.
    virtual bool IsTutorial() const = 0;
    virtual void Tutorial_GotoUpgrade() = 0;
    virtual void ActiveTutorial(bool active) = 0;

    // The castaway waiting on this stage, and its removal.
    virtual engine::GameObject* Item_Character() const = 0;
    virtual void RemoveItemCharacter() = 0;
};
