#include "game/stores/StoresFeature.h"

#include "game/flow/SceneBuild.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace {
template <class T>
void BuildPanel(engine::Transform& screen, const char* name) {
    engine::GameObject* object = UIFactory::Create(name, &screen, UIFactory::Placement::Stretch());
    T* store = object->AddComponent<T>();
    store->Build();
    store->Initialize();
    object->SetActive(false);
}
}  // namespace

namespace StoresFeature {

void Build(SceneBuildContext& context) {
    UIInGame* hud = context.uiManager.GetUI<UIInGame>();
    if (!hud) return;
    BuildPanel<UIUpgrade>(hud->transform(), "UIUpgrade");
    BuildPanel<UIShop>(hud->transform(), "UIShop");
    BuildPanel<UICostume>(hud->transform(), "UICostume");
}

}  // namespace StoresFeature
