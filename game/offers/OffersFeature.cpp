/*
 * Puts the instant offers into a scene. Build registers the popup, a dump and the HUD slot, then
 * creates OffersManager and loads the settings: the minimum stage goes to the manager, the
 * interval and records to the session, where the manager reads them at each attempt. The button is
 * installed last, into a panel the HUD owns. Build does not start the chain of attempts.
 */
#include "game/offers/OffersFeature.h"

#include "game/offers/OfferSettings.h"
#include "game/offers/OffersManager.h"
#include "game/offers/UIPopup_InstanceRv.h"
#include "game/offers/UIReward.h"
#include "game/play/BuildContext.h"
#include "game/play/Session.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace OffersFeature {

namespace {
// The offer button of the sea screen, and the offer popup while it is open.
nlohmann::ordered_json Dump() {
    nlohmann::ordered_json dump;
    UIReward* reward = UIReward::Find();
    if (reward && reward->IsShown())
        dump["button"] = {{"InstanceRvType", EnumName(reward->RewardType())},
                          {"RewardAmount", reward->RewardAmount()}};
    else
        dump["button"] = nullptr;
    auto* popup = UIManager::IsInstance()
                      ? dynamic_cast<UIPopup_InstanceRv*>(UIManager::instance()->OpenPopup())
                      : nullptr;
    dump["popup"] = popup ? nlohmann::ordered_json(EnumName(popup->OfferType())) : nullptr;
    return dump;
}
}  // namespace

std::vector<PopupRow> Popups() {
    return {{PopupType::InstanceRv, "UIPopup_InstanceRv", AttachPopup<UIPopup_InstanceRv>}};
}

void Build(BuildContext& context) {
    for (const PopupRow& row : Popups()) context.AddPopup(row);
    context.AddDump("instantOffer", Dump);
    context.AddHudSlot({"UIReward", {}, {}, [](engine::GameObject* panel) {
                            if (auto* reward = panel ? panel->GetComponent<UIReward>() : nullptr)
                                reward->OnExit();
                        }});
    OffersManager* offers = OffersManager::CreateIn(context.scene);
    OfferSettings settings;
    std::string error;
    // A failed load ends Build with the popup, dump and slot registered but no button installed,
    // so Dump then reports a null button.
    if (!OfferSettings::Load(settings, error)) {
        context.session.SetFatalError("Offer settings: " + error);
        return;
    }
    offers->instanceRVMinimumStageNo = settings.instanceRVMinimumStageNo;
    context.session.SetInstanceRV(settings.instanceRVInterval, settings.instanceRVDatas);

    UIInGame* hud = context.uiManager.GetUI<UIInGame>();
    if (!hud) return;
    hud->Build();
    // Initialize must follow Install, since it wires the button and tween that Install creates.
    // Without a panel, attempts end in Feature::Absent.
    if (engine::GameObject* panel = hud->UIReward.Get()) UIReward::Install(*panel)->Initialize();
}

}  // namespace OffersFeature
