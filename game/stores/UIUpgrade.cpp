// Sections: icons - building - lifecycle - pages.
#include "game/stores/UIUpgrade.h"

#include "game/dock/ShopArea.h"
#include "game/sea/Sea.h"
#include "game/stores/StoreWidgets.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIIndicator.h"

using namespace UIFactory;

// Returns a shared pointer to the manager's own sprite. The result is null before SpriteManager
// exists and for a type without a case here, and SetPage passes that null on to the row.
std::shared_ptr<engine::Sprite> UIUpgrade::IconOf(UpgradeType upgradeType) {
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    if (!sprites) return nullptr;
    switch (upgradeType) {
        case UpgradeType::RodCount:
            return sprites->FishingRodSprite;
        case UpgradeType::RodPower:
            return sprites->FishingPowerSprite;
        case UpgradeType::BoatSpeed:
            return sprites->BoatSpeedSprite;
        case UpgradeType::BoatCapacity:
            return sprites->BoatCapacitySprite;
        case UpgradeType::BoatFishingRange:
            return sprites->FishingRangeSprite;
        default:
            return nullptr;
    }
}

// Building

void UIUpgrade::Build() {
    engine::RectTransform* list = BuildFrame("UPGRADES", StoreWidgets::SheetHeight);
    // Centred at -150 and 150 and each 270 wide, the tabs span -285 to -15 and 15 to 285, which
    // leaves a gap of 30.
    onOffButtons[0] = BuildTab("RodTab", "RODS", -150.0f, 270.0f);
    onOffButtons[1] = BuildTab("ShipTab", "BOAT", 150.0f, 270.0f);

    upgradeTypes[static_cast<int>(UpgradePage::Rod)].upgradeItemProperties = {
        {UpgradeType::RodCount, ExplainType::Upgrade_RodCount},
        {UpgradeType::RodPower, ExplainType::Upgrade_RodPower},
    };
    upgradeTypes[static_cast<int>(UpgradePage::Ship)].upgradeItemProperties = {
        {UpgradeType::BoatSpeed, ExplainType::Upgrade_BoatSpeed},
        {UpgradeType::BoatCapacity, ExplainType::Upgrade_BoatCapacity},
        {UpgradeType::BoatFishingRange, ExplainType::Upgrade_BoatFishingRange},
    };

    auto* grid = list->gameObject().AddComponent<UIStoreGrid>();
    grid->cellSize = StoreWidgets::UpgradeRowSize;
    grid->columns = 1;
    content = grid;
    size_t rows = 0;
    // The pages share one set of rows, as many as the longest page needs: two rod entries and
    // three ship entries make three rows.
    for (const UpgradePageType& page : upgradeTypes) rows = std::max(rows, page.upgradeItemProperties.size());
    for (size_t i = 0; i < rows; ++i)
        items.emplace_back(StoreWidgets::BuildUpgradeRow("UpgradeItem" + std::to_string(i), list));
}

// Lifecycle

void UIUpgrade::Initialize() {
    UIStore::Initialize();
    if (UIStoreGrid* grid = content.Get()) {
        // The unshrunk size is taken once, so a later run scales from it again and not from a cell
        // that is already smaller.
        if (baseCellSize.x <= 0.0f) baseCellSize = grid->cellSize;
        auto* rect = dynamic_cast<engine::RectTransform*>(&grid->transform());
        const float width = rect ? rect->rect().width : baseCellSize.x;
        // With a cell 640 wide and a padding of 20, content 500 wide gives 480 / 640 = 0.75; from
        // 660 up the factor reaches 1 and the cap below keeps the rows from growing.
        const float factor = (width - contentPadding) / baseCellSize.x;
        const float scale = factor < 1.0f ? factor : 1.0f;
        grid->cellSize = baseCellSize * scale;
        for (auto& row : items)
            if (UIItem_Upgrade* item = row.Get()) item->transform().SetLocalScale(engine::Vector3(scale));
    }
    for (auto& row : items)
        if (UIItem_Upgrade* item = row.Get()) item->Initialize();
    engine::Handle<UIUpgrade> self(this);
    const UpgradePage pages[2] = {UpgradePage::Rod, UpgradePage::Ship};
    for (int i = 0; i < 2; ++i) {
        UIItem_Onoff* tab = onOffButtons[i].Get();
        if (!tab) continue;
        const UpgradePage page = pages[i];
        // The callback ignores the tab's own flag and goes by the page; the handle makes a press
        // do nothing once the store is gone.
        tab->Initialize(i == 0, [self, page](bool) {
            if (UIUpgrade* store = self.Get()) store->OnTab(page);
        });
    }
}

void UIUpgrade::OnTab(UpgradePage page) {
    // A press on the page already shown leaves the tabs and the scroll position alone.
    if (page == upgradePage) return;
    upgradePage = page;
    for (int i = 0; i < 2; ++i)
        if (UIItem_Onoff* tab = onOffButtons[i].Get()) tab->SetOnOff(i == static_cast<int>(page));
    SetPage();
}

// Pages

void UIUpgrade::SetPage() {
    UIStore::SetPage();
    const auto& entries = upgradeTypes[static_cast<int>(upgradePage)].upgradeItemProperties;
    for (size_t i = 0; i < items.size(); ++i) {
        UIItem_Upgrade* row = items[i].Get();
        if (!row) continue;
        // On the rod page the third row has no entry and is switched off, or it would still show
        // the ship page's last upgrade.
        if (i >= entries.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        row->gameObject().SetActive(true);
        row->OnEnter(entries[i].upgradeType, IconOf(entries[i].upgradeType), entries[i].explainType);
    }
    // Runs after the rows are switched, because the grid places shown children only and takes the
    // content's height from them.
    if (UIStoreGrid* grid = content.Get()) grid->Layout();
}

void UIUpgrade::PointToShop() {
    CloseShop();
    // The store is closed by now even when no pad is found; there is then just no ring.
    ShopArea* area = ShopArea::Of(Sea::CurrentStage());
    engine::GameObject* pad = area ? area->Zone(DockZone::Shop) : nullptr;
    if (UIIndicator* layer = UIIndicator::Get(); layer && pad) layer->GenerateIndicator(&pad->transform());
}
