#include "game/stores/StoresFeature.h"

#include "game/play/BuildContext.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace StoresFeature {
namespace {
template <class Store>
void Attach(engine::GameObject* panel) {
    if (!panel || panel->GetComponent<UIStore>()) return;
    panel->AddComponent<Store>()->Build();
    panel->SetActive(false);
}
}  // namespace

// What the stores sold: the equipped items, the boat on the water and the upgrade levels.
nlohmann::ordered_json StoresDump() {
    nlohmann::ordered_json stores = nullptr;
    UserDataManager* user = UserDataManager::IsInstance() ? UserDataManager::instance() : nullptr;
    if (!user || !Session::IsInstance() || !Session::instance()->IsLoadComplete()) return stores;
    stores["BoatNo"] = user->BoatNo();
    stores["RodNo"] = user->RodNo();
    stores["CharacterSelectNo"] = user->CharacterSelectNo();
    stores["CurBoatType"] = Sea::CurBoatType();
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries())
        stores["upgrades"][std::string(name)] = user->GetUpgradeLv(type);
    return stores;
}

void Build(BuildContext& context) {
    context.AddDump("stores", StoresDump);
    UIInGame* inGame = context.uiManager.GetUI<UIInGame>();
    if (!inGame) return;
    inGame->Build();
    Attach<UIUpgrade>(inGame->UIUpgrade.Get());
    Attach<UIShop>(inGame->UIShop.Get());
    Attach<UICostume>(inGame->UICostume.Get());
}

}  // namespace StoresFeature
