#pragma once
// A started game with the dock's store panels at hand, opened the way the dock opens them.

#include "engine/ui/RectTransformUtility.h"
#include "game/stores/StoreWidgets.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIIndicator.h"
#include "tests/game/sea/SeaFixture.h"

class StoreTest : public SeaTest {
protected:
    template <class Store>
    Store* Panel(const engine::Handle<engine::GameObject>& panel) const {
        return panel.Get() ? panel->GetComponent<Store>() : nullptr;
    }
    UIUpgrade* Upgrades() const { return Panel<UIUpgrade>(Hud()->UIUpgrade); }
    UIShop* Shop() const { return Panel<UIShop>(Hud()->UIShop); }
    UICostume* Costumes() const { return Panel<UICostume>(Hud()->UICostume); }

    // The upgrade row showing `type`, freshly drawn, on the page it stands on (switching
    // pages by its tab).
    UIItem_Upgrade* Row(UpgradeType type) {
        for (int page = 0; page < 2; ++page) {
            Upgrades()->onOffButtons[page]->button->Press();
            Upgrades()->SetPage();
            for (auto& row : Upgrades()->items)
                if (row->gameObject().activeSelf() && row->UpgradeType() == type) return row.Get();
        }
        return nullptr;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& face) {
        return face.Get() && face->activeSelf();
    }
    // Which of the four faces a row shows, as one word ("money", "ads", "max", "locked"), or
    // "" when not exactly one shows.
    static std::string FaceOf(const UIItem_Upgrade& row) {
        std::string face;
        int shown = 0;
        for (auto [name, handle] : {std::pair{"money", row.buyMoney}, std::pair{"ads", row.buyAds},
                                    std::pair{"max", row.buyMax}, std::pair{"locked", row.buyLocked}})
            if (Shown(handle)) face = name, ++shown;
        return shown == 1 ? face : "";
    }
    static bool IsColor(const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
    }
};
