/*
 * Sets up the instant offers while the scene is built: it creates the service, loads the settings
 * into it and GameManager, then installs the offer button. Settings that cannot be loaded become a
 * fatal error and end the setup there.
 */
#include "game/offers/OffersFeature.h"

#include "game/flow/GameManager.h"
#include "game/flow/SceneBuild.h"
#include "game/offers/OfferSettings.h"
#include "game/offers/OffersManager.h"
#include "game/offers/UIReward.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace OffersFeature {

void Build(SceneBuildContext& context) {
    OffersManager* offers = OffersManager::CreateIn(context.scene);
    OfferSettings settings;
    std::string error;
    if (!OfferSettings::Load(settings, error)) {
        context.gameManager.SetFatalError("Offer settings: " + error);
        return;
    }
    offers->instanceRVMinimumStageNo = settings.instanceRVMinimumStageNo;
    context.gameManager.instanceRVInterval = settings.instanceRVInterval;
    context.gameManager.instanceRVDatas = settings.instanceRVDatas;

    UIInGame* hud = context.uiManager.GetUI<UIInGame>();
    if (!hud) return;
    // The HUD is built before its UIReward panel is looked up.
    hud->Build();
    if (engine::GameObject* panel = hud->UIReward.Get()) UIReward::Install(*panel)->Initialize();
}

}  // namespace OffersFeature
