#pragma once
// The merchant ships' entry of the state dump's "items" member: every merchant-ship spot
// of the current stage with its state and price, and the ships of that spot (the one
// waiting and any still sailing or being unloaded). Null without a stage.

#include <nlohmann/json.hpp>

namespace MerchantStateDump {
nlohmann::ordered_json Merchant();
}
