#include "game/stores/UIStore.h"

#include "game/dock/Zone_Costume.h"
#include "game/dock/Zone_Shop.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/sea/ShopArea.h"
#include "game/sea/Stage.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;

namespace {
ShopArea* CurrentShopArea() {
    Stage* stage = GameManager::IsInstance() ? GameManager::instance()->CurrentStage() : nullptr;
    return stage ? stage->ShopArea() : nullptr;
}
}  // namespace

// The zone of each panel: the current stage's, so a panel never outlives its dock.

Zone_PopupOpen* UIUpgrade::DockedZone() const {
    ShopArea* area = CurrentShopArea();
    return area ? area->Zone_Upgrade() : nullptr;
}
Zone_PopupOpen* UIShop::DockedZone() const {
    ShopArea* area = CurrentShopArea();
    return area ? area->Zone_Shop() : nullptr;
}
Zone_PopupOpen* UICostume::DockedZone() const {
    ShopArea* area = CurrentShopArea();
    return area ? area->Zone_Costume() : nullptr;
}

engine::GameObject* UIStore::InGameRoot() {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    return hud ? &hud->gameObject() : nullptr;
}

void UIStore::Open() {
    // The sheet keeps its height so the docked boat stays in view above it; fitting the
    // scroll area to the banner top bar comes with the panels' rows.
    if (UIManager::IsInstance()) UIManager::instance()->ActiveAquarimParticle(false);
    Active(true);
    SetPage();
}

void UIStore::Close() {
    if (UIManager::IsInstance()) UIManager::instance()->ActiveAquarimParticle(true);
    Active(false);
}

void UIStore::SetPage() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void UIStore::Build() {
    // A sheet over the lower part of the screen: the docked boat stays in view above it.
    engine::Transform* root = &transform();
    engine::GameObject* sheet = Create("Sheet", root, Placement::Bottom(0, 720, 540));
    AddBorderedPanel(*sheet, Palette::Foam, Palette::CardEdge, 40.0f, 6.0f);

    engine::GameObject* ribbon = Create("TitleRibbon", &sheet->transform(), Placement::Top(-30, 520, 92));
    AddBorderedPanel(*ribbon, Palette::Lagoon, Palette::DeepSea, 34.0f, 5.0f);
    engine::GameObject* titleObject = Create("Title", &ribbon->transform(), Placement::Stretch(6.0f));
    engine::Text* titleText = AddText(*titleObject, Title(), 46, Palette::Foam);
    titleText->outline = true;
    titleText->outlineColor = Palette::Ink;
    titleText->outlineWidth = 3.0f;
    titleText->shadow = true;

    engine::GameObject* area = Create("Viewport", &sheet->transform(), Placement::Stretch(30.0f));
    Rect(*area).sizeDelta = engine::Vector2(-60.0f, -160.0f);
    Rect(*area).anchoredPosition = engine::Vector2(0.0f, -50.0f);
    auto* scroll = area->AddComponent<engine::ScrollRect>();
    engine::GameObject* rows = Create("Content", &area->transform(), Placement::Stretch());
    scroll->content = &Rect(*rows);
    scroll->viewport = &Rect(*area);
    scrollRect = scroll;
    viewport = &Rect(*area);
    content = &rows->transform();

    engine::GameObject* close = Create("CloseButton", &sheet->transform(), Placement::Centered(0, 0, 96, 96));
    engine::RectTransform& closeRect = Rect(*close);
    closeRect.anchorMin = closeRect.anchorMax = engine::Vector2(1.0f, 1.0f);
    closeRect.anchoredPosition = engine::Vector2(-62.0f, -36.0f);
    AddImage(*close, Shared::Circle(96), Palette::Coral);
    engine::GameObject* cross = Create("Cross", &close->transform(), Placement::Stretch(26.0f));
    AddImage(*cross, Shared::Cross(44), Palette::Foam)->raycastTarget = false;
    auto* closeButton = close->AddComponent<engine::Button>();
    engine::Handle<UIStore> self(this);
    closeButton->onClick.AddListener([self] {
        UIStore* store = self.Get();
        if (!store) return;
        if (Zone_PopupOpen* zone = store->DockedZone())
            zone->CloseShop();
        else
            store->Close();  // no dock holds the boat: the panel just closes
    });
}
