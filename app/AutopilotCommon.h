#pragma once
// What the autopilot's decisions share across its files: small readings of the game.

#include "app/Autopilot.h"

class FishingLoad;

namespace AutopilotCommon {

const FishingLoad* LoadOf(const PlayerController& player);
const char* PlanName(Autopilot::Plan plan);
bool IsAquariumKind(const BotPurchase& purchase);
bool IsShopKind(const BotPurchase& purchase);
bool IsTransitionRunning();

}  // namespace AutopilotCommon
