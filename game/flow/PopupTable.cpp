/*
 * Pairs each popup type with its object name and a function that adds the matching component, in a
 * table fixed at compile time. Two static assertions guard its length and order, so a row's index
 * equals its type's value, and Rows exposes the table as a read-only view.
 */
#include "game/flow/PopupTable.h"

#include <iterator>

#include "game/aquarium/UIPopup_AquariumClaim.h"
#include "game/aquarium/UIPopup_Automatic.h"
#include "game/aquarium/UIPopup_CapacityUpgrade.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/events/UIPopup_HelpCharacter.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/offers/UIPopup_InstanceRv.h"
#include "game/options/UIPopup_GoldenStage.h"
#include "game/options/UIPopup_Option.h"
#include "game/options/UIPopup_Review.h"
#include "game/ui/UIPopup_Search.h"

namespace PopupTable {
namespace {

// Turns a component type into a plain function pointer, which a constexpr row can store; T must
// derive from UIPopup.
template <class T>
UIPopup* Attach(engine::GameObject& object) {
    return object.AddComponent<T>();
}

// The shark and the wrecked ship share the search popup, each with its own title.
template <const char* Title>
UIPopup* AttachSearch(engine::GameObject& object) {
    auto* popup = object.AddComponent<UIPopup_Search>();
    popup->title = Title;
    return popup;
}
// Named arrays, because a string literal cannot be a template argument.
constexpr char kSharkTitle[] = "SHARK!";
constexpr char kWreckTitle[] = "SHIPWRECK";

constexpr PopupRow kRows[] = {
    {PopupType::Option, "UIPopup_Option", Attach<UIPopup_Option>},
    {PopupType::InstanceRv, "UIPopup_InstanceRv", Attach<UIPopup_InstanceRv>},
    {PopupType::AquariumClaim, "UIPopup_AquariumClaim", Attach<UIPopup_AquariumClaim>},
    {PopupType::AquariumFishList, "UIPopup_FishList", Attach<UIPopup_FishList>},
    {PopupType::HelpCharacter, "UIPopup_HelpCharacter", Attach<UIPopup_HelpCharacter>},
    {PopupType::Mission, "UIPopup_Mission", Attach<UIPopup_Mission>},
    {PopupType::Shark, "UIPopup_Search_Shark", AttachSearch<kSharkTitle>},
    {PopupType::Wreckedship, "UIPopup_Search_Wreckedship", AttachSearch<kWreckTitle>},
    {PopupType::GoldenStage, "UIPopup_GoldenStage", Attach<UIPopup_GoldenStage>},
    {PopupType::AquariumAutomatic, "UIPopup_Automatic", Attach<UIPopup_Automatic>},
    {PopupType::AquariumCapacityUpgrade, "UIPopup_CapacityUpgrade", Attach<UIPopup_CapacityUpgrade>},
    {PopupType::Review, "UIPopup_Review", Attach<UIPopup_Review>},
};

// Swapping the first two rows would put InstanceRv, value 1, at index 0, and the check would
// return false.
constexpr bool RowsInTypeOrder() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (ToInt(kRows[i].type) != static_cast<int32_t>(i)) return false;
    return true;
}
// The count alone would accept a duplicate that hides a missing type; with the order check, the
// second copy sits at a wrong index.
static_assert(std::size(kRows) == PopupTypeCount, "every PopupType needs exactly one row");
static_assert(RowsInTypeOrder(), "row i is the popup of the PopupType of value i");

}  // namespace

// The view stays valid for the whole run, as the table has static storage.
std::span<const PopupRow> Rows() {
    return kRows;
}

}  // namespace PopupTable
