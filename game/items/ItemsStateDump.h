#pragma once
// The sea items' member of the state dump, "items": the running abilities with the seconds
// their countdowns show, the boxes lying in the stage, the item the power-up panel offers,
// and "merchant" (the merchant ship's spot; null until the ship is part of the game).
// Null while the game has not loaded. "offer", inside it, is what the panel on screen asks for
// the item it offers.

#include <nlohmann/json.hpp>

namespace ItemsStateDump {

nlohmann::ordered_json Items();
nlohmann::ordered_json Offer();

}  // namespace ItemsStateDump
