#pragma once
// The upgrade store: two pages (rod, ship) of upgrade rows on a one-column grid. The grid
// shrinks, rows and all, on a screen too narrow for its cells.

#include <array>
#include <vector>

#include "game/core/Enums.h"
#include "game/stores/UIItem_Onoff.h"
#include "game/stores/UIItem_Upgrade.h"
#include "game/stores/UIStore.h"
#include "game/stores/UIStoreGrid.h"

enum class UpgradePage { Rod = 0, Ship = 1 };

struct UpgradeItemProperty {
    ::UpgradeType upgradeType = ::UpgradeType::RodCount;
    ::ExplainType explainType = ::ExplainType::Upgrade_RodCount;
};
struct UpgradePageType {
    std::vector<UpgradeItemProperty> upgradeItemProperties;
};

class UIUpgrade : public UIStore {
public:
    // Editor-set.
    std::array<engine::Handle<UIItem_Onoff>, 2> onOffButtons;  // 0 the rod page, 1 the ship page
    std::vector<engine::Handle<UIItem_Upgrade>> items;
    std::array<UpgradePageType, 2> upgradeTypes;  // element i for the UpgradePage of value i
    engine::Handle<UIStoreGrid> content;
    float contentPadding = 20.0f;

    void Build() override;
    Zone_PopupOpen* DockedZone() const override;
    void Initialize() override;
    void SetPage() override;

    UpgradePage CurrentPage() const { return upgradePage; }
    // For a row the boat holds back: the store closes and a ring on the sea points the way to
    // the shop's pad, where a bigger boat is sold; the ring goes once the boat docks there.
    void PointToShop();
    // The row icon of an upgrade (none for the aquarium's).
    static std::shared_ptr<engine::Sprite> IconOf(UpgradeType upgradeType);

private:
    void OnTab(UpgradePage page);

    UpgradePage upgradePage = UpgradePage::Rod;
    engine::Vector2 baseCellSize{0.0f};  // the grid's cell before fitting to the screen
};
