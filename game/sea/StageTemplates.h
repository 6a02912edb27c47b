#pragma once
// The stage templates of the sea, read from the assets folder ("Stages/StageList.json"
// and one file per stage) and registered as object templates under "Stages/<name>":
// the fish zones, the dock area, the buoy chains, the water colours, the star rewards and
// the golden stages' gold-fish values. What other features put on a stage (the dock's
// zones, the sea items) are parts they register: each reads its own member of a template
// and builds it into every stage made from that template.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/play/Session.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class SeaStage;

namespace StageTemplates {

// Where a part is built in a stage: the dock right after the fish zones, the sea items
// after the buoy chains.
enum class PartSlot { Dock, SeaItems };

// What a part builds into: the new stage, its root and its dock area's object.
struct PartTarget {
    SeaStage& stage;
    engine::Transform& stageRoot;
    engine::GameObject& dockArea;
};
using PartBuilder = std::function<void(PartTarget& target)>;
// Reads the part's member of one template (null when the template has none) into `build`;
// false with `error` when the member is malformed.
using PartParser = std::function<bool(const nlohmann::json* member, PartBuilder& build, std::string& error)>;

// A part read from template member `member`. A second registration of the same member
// replaces the first (each game scene registers its parts again). Templates registered
// before a part was read without it.
void RegisterPart(PartSlot slot, const std::string& member, PartParser parse);

struct StageList {
    std::vector<std::string> stages;  // resource paths, in play order
    std::vector<GoldenStageTemplate> golden;
};

// Reads and checks every template and registers it. False with `error` naming the file
// and the entry when a file is missing or an entry is malformed.
bool LoadAll(StageList& list, std::string& error);

// Checks and registers one template from its JSON text (tests build their own).
bool Register(const std::string& path, const std::string& json, std::string& error);

}  // namespace StageTemplates
