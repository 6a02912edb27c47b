/*
 * Puts a store component on each of three panels of the in-game screen, builds it and leaves the
 * panel hidden; the screen is built first, because its panels are read only afterwards.
 */
#include "game/stores/StoresFeature.h"

#include "game/flow/SceneBuild.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace StoresFeature {
namespace {
template <class Store>
void Attach(engine::GameObject* panel) {
    // A panel that already holds a store is left alone, so running the build again adds no second
    // one.
    if (!panel || panel->GetComponent<UIStore>()) return;
    panel->AddComponent<Store>()->Build();
    panel->SetActive(false);
}
}  // namespace

void Build(SceneBuildContext& context) {
    UIInGame* inGame = context.uiManager.GetUI<UIInGame>();
    if (!inGame) return;
    inGame->Build();
    Attach<UIUpgrade>(inGame->UIUpgrade.Get());
    Attach<UIShop>(inGame->UIShop.Get());
    Attach<UICostume>(inGame->UICostume.Get());
}

}  // namespace StoresFeature
