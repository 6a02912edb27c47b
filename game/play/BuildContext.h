#pragma once
// What a feature's build step receives, and what it registers there: its popups, its
// members of the state dump and its slots on the sea HUD. Nothing outside a feature's
// folder lists it by hand; the conductor calls each build step once, in its documented
// order, and then hands the registrations to the screens and the dump.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "game/core/Enums.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class Session;
class UIManager;
class UIPopup;
struct PlaySignals;

// One popup: the type it opens for, its object's name, and how its component is attached
// (the popup then builds its own content).
struct PopupRow {
    PopupType type;
    const char* objectName;
    std::function<UIPopup*(engine::GameObject& object)> attach;
};

// The usual way a popup row attaches its popup component.
template <class Popup>
UIPopup* AttachPopup(engine::GameObject& object) {
    return object.AddComponent<Popup>();
}

// One member of the state dump, written by `write` when the dump is taken. A member with a
// `parent` is written inside the parent's object, after every top-level member.
struct StateDumpMember {
    std::string parent;
    std::string member;
    std::function<nlohmann::ordered_json()> write;
};

// A slot of the sea HUD: the hidden panel of the HUD it fills (empty for none) and what
// runs when the HUD initializes, opens and closes.
struct HudSlot {
    std::string panel;
    std::function<void(engine::GameObject*panel)> initialize, enter, exit;
};

// The settings the whole scene is built with.
struct SceneSettings {
    std::string saveDir;  // where the analytics store lives
    bool headless = false;
};

class FeatureRegistry {
public:
    void AddPopup(const PopupRow& row) { popups.push_back(row); }
    void AddDump(std::string member, std::function<nlohmann::ordered_json()> write) {
        dumps.push_back({{}, std::move(member), std::move(write)});
    }
    void AddDump(std::string parent, std::string member, std::function<nlohmann::ordered_json()> write) {
        dumps.push_back({std::move(parent), std::move(member), std::move(write)});
    }
    void AddHudSlot(HudSlot slot) { hudSlots.push_back(std::move(slot)); }
    // Work that needs the UI framework's objects: runs once it is built, in the order added.
    void AddLateStep(std::function<void()> step) { lateSteps.push_back(std::move(step)); }

    // The popups in PopupType order; empty with `error` set unless every type has one row.
    std::vector<PopupRow> PopupsInTypeOrder(std::string* error) const;
    const std::vector<StateDumpMember>& Dumps() const { return dumps; }
    const std::vector<HudSlot>& HudSlots() const { return hudSlots; }
    const std::vector<std::function<void()>>& LateSteps() const { return lateSteps; }

private:
    std::vector<PopupRow> popups;
    std::vector<StateDumpMember> dumps;
    std::vector<HudSlot> hudSlots;
    std::vector<std::function<void()>> lateSteps;
};

struct BuildContext {
    engine::Scene& scene;
    const SceneSettings& settings;
    Session& session;
    PlaySignals& signals;
    UIManager& uiManager;
    engine::GameObject& seaRoot;       // the sea scene root: its camera and look
    engine::GameObject& aquariumRoot;  // the aquarium scene root
    engine::Transform& canvas;         // the UI canvas root
    FeatureRegistry& registry;

    void AddPopup(const PopupRow& row) { registry.AddPopup(row); }
    void AddDump(std::string member, std::function<nlohmann::ordered_json()> write) {
        registry.AddDump(std::move(member), std::move(write));
    }
    void AddDump(std::string parent, std::string member, std::function<nlohmann::ordered_json()> write) {
        registry.AddDump(std::move(parent), std::move(member), std::move(write));
    }
    void AddHudSlot(HudSlot slot) { registry.AddHudSlot(std::move(slot)); }
    void AddLateStep(std::function<void()> step) { registry.AddLateStep(std::move(step)); }
};
