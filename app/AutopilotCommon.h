#pragma once
// What the autopilot's decisions share across its files: small readings of the game.

#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"

class FishingLoad;

namespace AutopilotCommon {

const FishingLoad* LoadOf(const PlayerController& player);
const char* PlanName(Autopilot::Plan plan);
bool IsAquariumKind(const BotPurchase& purchase);
bool IsShopKind(const BotPurchase& purchase);
bool IsTransitionRunning();
// Whether an active UI element has that name (the name a script's tap takes).
bool IsShownNamed(std::string_view name);
// A member of the state dump (GameStateDump::Member), null when there is none.
nlohmann::ordered_json DumpMember(std::string_view member, std::string_view parent = {});

}  // namespace AutopilotCommon
