#pragma once
// The player's boat: its rods, load, radar and fisherman. Every fixed step each idle rod
// takes a random fish in range while the load, counting the catches in progress, has
// room; a finished catch is stored in the load and flies to its slot.

#include <map>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"

#include "game/sea/BoatRadar.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/FishingRod.h"

class Fish;

class Boat : public engine::Component {
public:
    // Editor-set.
    std::vector<engine::Handle<engine::Transform>> rodpoints;  // rod i sits on rodpoints[i]
    engine::Handle<::FishingLoad> load;
    engine::Handle<BoatRadar> radar;
    engine::Handle<engine::Transform> humanTransform;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Transform> uiTarget;  // followed by the load gauge

    // Rods and figure.
    void RefreshRodPower();
    void RefreshRodCount(int rodNo);
    void RefreshRodSkin(int rodNo);
    void RefreshCharacter(int charNo);

    // Fishing.
    void FixedUpdate() override;
    void Catch();
    void RunFish(Fish* fish);     // a fish being caught left the range
    void CatchAction(int rodNo);  // a rod's time is up
    void ReleaseRod(int rodNo);   // the rod let its fish go: entry cleared, one catch fewer
    void SetStageSaveData(const std::vector<int>& fishData);
    // Ends every catch in progress: the rods let their fish go (back to the radar's list)
    // and hand their gauges back. Done before the rods or the boat are replaced.
    void EndCatches();
    // A stored fish comes to rest on its slot (also ends a flight still under way).
    static void Land(Fish* fish);

    // Queries.
    engine::Animator* Animator() const { return animator.Get(); }
    ::FishingLoad* FishingLoad() const { return load.Get(); }
    BoatRadar* Radar() const { return radar.Get(); }
    engine::Transform* UITarget() const { return uiTarget.Get(); }
    bool EnableGetFish = false;  // catching allowed; set with the player's control
    bool EnableFish() const;
    int FishingCount() const { return fishingCount; }
    int RodCount() const { return static_cast<int>(rods.size()); }
    FishingRod* Rod(int i) const;
    Fish* CatchingFish(int rodNo) const;
    int CurCharacterNo() const { return curCharacterNo; }

private:
    static void PointAtSellZone();  // the ring towards the sell zone when a full load comes early
    bool LoadHasRoom() const;       // fish in the load + catches in progress below the capacity

    int curCharacterNo = -1;
    engine::Handle<engine::GameObject> character;
    int fishingCount = 0;  // rods with a target
    std::vector<engine::Handle<FishingRod>> rods;
    std::map<int, engine::Handle<Fish>> catchingFishDictionary;
};
