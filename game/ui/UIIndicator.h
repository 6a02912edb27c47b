#pragma once
// The indicator layer of the sea HUD: it hands out and takes back the pooled markers, one
// per target, of five kinds: the direction ring towards a dock zone, the castaway, shark
// and wreck markers (tappable, under `buttonTransform`) and the tutorial finger. Markers are
// never destroyed: a returned marker waits, hidden, for the next target of its kind.
//
// The layer lives on the in-game screen's indicator panel; Get() finds it there (setting
// it up with the default markers the first time).

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/HandlePool.h"

class UIFollow;

enum class IndicatorKind { Ring = 0, Help = 1, Shark = 2, WreckedShip = 3, TutorialFinger = 4 };
inline constexpr int IndicatorKindCount = 5;

class UIIndicator : public engine::Component {
public:
    // Builds one marker of a kind under `parent` and returns its follower.
    using Template = std::function<UIFollow*(engine::Transform* parent)>;

    // Scene-set.
    Template indicator;  // ring
    Template helpIndicator;
    Template sharkIndicator;
    Template wreckedShipIndicator;
    Template tutorialFingerIndicator;
    engine::Handle<engine::Transform> buttonTransform;     // parent of the tappable markers
    engine::Handle<engine::Transform> nonButtonTransform;  // parent of rings and fingers

    // The layer on the in-game screen, or null before the screen exists.
    static UIIndicator* Get();
    // Sets up `panel` (a stretched child of the canvas) as the layer with the default markers.
    static UIIndicator* Install(engine::GameObject& panel);

    void GenerateIndicator(engine::Transform* target) { Generate(IndicatorKind::Ring, target); }
    void ReturnIndicator(engine::Transform* target) { Return(IndicatorKind::Ring, target); }
    void GenerateHelpIndicator(engine::Transform* target) { Generate(IndicatorKind::Help, target); }
    void ReturnHelpIndicator(engine::Transform* target) { Return(IndicatorKind::Help, target); }
    void GenerateSharkIndicator(engine::Transform* target) { Generate(IndicatorKind::Shark, target); }
    void ReturnSharkIndicator(engine::Transform* target) { Return(IndicatorKind::Shark, target); }
    void GenerateWreckedShipIndicator(engine::Transform* target) {
        Generate(IndicatorKind::WreckedShip, target);
    }
    void ReturnWreckedShipIndicator(engine::Transform* target) { Return(IndicatorKind::WreckedShip, target); }
    void GenerateTutorialFingerIndicator(engine::Transform* target) {
        Generate(IndicatorKind::TutorialFinger, target);
    }
    void ReturnTutorialFingerIndicator(engine::Transform* target) {
        Return(IndicatorKind::TutorialFinger, target);
    }

    // Sets the fishing range of every ring in use.
    void RefreshFishingRange(float range);
    // Shows or hides everything under `nonButtonTransform` (rings and fingers).
    void ActiveIndicator(bool active);

    // Queries (tests).
    UIFollow* Marker(IndicatorKind kind, engine::Transform* target) const;
    size_t InUse(IndicatorKind kind) const { return inUse[static_cast<int>(kind)].size(); }
    size_t Idle(IndicatorKind kind) const;

private:
    struct TargetKey {
        uint32_t slot, generation;
        bool operator<(const TargetKey& o) const {
            return slot != o.slot ? slot < o.slot : generation < o.generation;
        }
    };
    static TargetKey KeyOf(engine::Transform* target) { return {target->Slot(), target->Generation()}; }
    void Generate(IndicatorKind kind, engine::Transform* target);
    void Return(IndicatorKind kind, engine::Transform* target);
    const Template& TemplateOf(IndicatorKind kind) const;
    engine::Transform* ParentOf(IndicatorKind kind) const;

    HandlePool<UIFollow> pools[IndicatorKindCount];  // idle markers
    std::map<TargetKey, engine::Handle<UIFollow>> inUse[IndicatorKindCount];
};
