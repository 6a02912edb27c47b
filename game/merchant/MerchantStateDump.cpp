/*
 * Reads the live state of the current stage's merchant-ship spots into JSON without changing
 * anything. Merchant walks the spots below the stage and, for each, the ships below it, and the
 * two StateName overloads turn the state enums into text. Nothing is kept between calls.
 */
#include "game/merchant/MerchantStateDump.h"

#include "game/merchant/Item_MerchantShip.h"
#include "game/merchant/Item_MerchantShip_Control.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"

namespace MerchantStateDump {
namespace {
// A value outside the enum gives "?" instead of failing, and so does a state added to the enum but
// not here.
const char* StateName(Item_MerchantShip::State state) {
    switch (state) {
        case Item_MerchantShip::State::InactiveExit:
            return "InactiveExit";
        case Item_MerchantShip::State::InactiveEnter:
            return "InactiveEnter";
        case Item_MerchantShip::State::ActiveExit:
            return "ActiveExit";
        case Item_MerchantShip::State::ActiveEnter:
            return "ActiveEnter";
    }
    return "?";
}
const char* StateName(Item_MerchantShip_Control::State state) {
    switch (state) {
        case Item_MerchantShip_Control::State::Wait:
            return "Wait";
        case Item_MerchantShip_Control::State::Move:
            return "Move";
        case Item_MerchantShip_Control::State::Arrive:
            return "Arrive";
        case Item_MerchantShip_Control::State::Sell:
            return "Sell";
    }
    return "?";
}
}  // namespace

nlohmann::ordered_json Merchant() {
    SeaStage* stage = Sea::CurrentStage();
    // Becomes JSON null, which differs from the empty array of a stage that has no merchant spots.
    if (!stage) return nullptr;
    nlohmann::ordered_json spots = nlohmann::ordered_json::array();
    for (Item_MerchantShip* spot : stage->gameObject().GetComponentsInChildren<Item_MerchantShip>()) {
        nlohmann::ordered_json ships = nlohmann::ordered_json::array();
        // Ships are found as children because GenerateShip creates them under their spot; one that
        // has sailed is listed until it is destroyed.
        for (Item_MerchantShip_Control* ship :
             spot->gameObject().GetComponentsInChildren<Item_MerchantShip_Control>()) {
            const engine::Vector3 p = ship->transform().position();
            FishHold* hold = ship->FishingLoad();
            // "waiting" marks the ship the spot currently refers to. That reference changes only
            // when the next ship is generated, so a ship that has just departed still shows true;
            // read it together with "state".
            ships.push_back({{"state", StateName(ship->ShipState())},
                             {"x", p.x},
                             {"z", p.z},
                             {"FishCount", hold ? hold->FishCount() : 0},
                             {"waiting", ship == spot->Ship()}});
        }
        const engine::Vector3 p = spot->transform().position();
        // While fish are in the air, getMoney is the value handed over but not yet paid, before
        // the fish-value ratio.
        spots.push_back({{"state", StateName(spot->SpotState())},
                         {"PriceType", EnumName(spot->PriceType())},
                         {"Price", spot->Price()},
                         {"x", p.x},
                         {"z", p.z},
                         {"flyFishCount", spot->FlyFishCount()},
                         {"getMoney", spot->GetMoney()},
                         {"ships", ships}});
    }
    return spots;
}

}  // namespace MerchantStateDump
