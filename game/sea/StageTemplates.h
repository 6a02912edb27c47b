#pragma once
// The stage templates of the sea, read from the assets folder ("Stages/StageList.json"
// and one file per stage) and registered as object templates under "Stages/<name>":
// the fish zones, the dock area with its five zones, the buoy chains, the water colours,
// the star rewards and the golden stages' gold-fish values.

#include <string>
#include <vector>

#include "game/play/Session.h"

namespace StageTemplates {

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
