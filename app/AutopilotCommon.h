#pragma once
// What the autopilot's decisions share across its files: small readings of the game.

#include <string_view>

#include "app/Autopilot.h"
#include "engine/scene/Transform.h"

class FishingLoad;

namespace AutopilotCommon {

const FishingLoad* LoadOf(const PlayerController& player);
const char* PlanName(Autopilot::Plan plan);
bool IsAquariumKind(const BotPurchase& purchase);
bool IsShopKind(const BotPurchase& purchase);
bool IsTransitionRunning();
// Presses the active button named `name` under `root`, as a script's tap does; false when there
// is none (the caller says so in the log, so a layout change is not a silent skip).
bool PressNamed(engine::Transform& root, std::string_view name);

}  // namespace AutopilotCommon
