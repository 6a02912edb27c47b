/*
 * Puts the three stores on the panels that the in-game screen keeps for them, and describes their
 * state as JSON under the name "stores". Build registers the dump and attaches the stores, leaving
 * each panel hidden. StoresDump later reads the saved choices and, through OpenStore, names the
 * button or tab to tap for what the open store sells. The dump only reads, and it copes with
 * missing services, rows and buttons by giving null or empty names.
 */
#include "game/stores/StoresFeature.h"

#include "game/play/BuildContext.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIItem_Onoff.h"
#include "game/stores/UIItem_ShopItem.h"
#include "game/stores/UIItem_Upgrade.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace StoresFeature {
namespace {
template <class Store>
void Attach(engine::GameObject* panel) {
    // The lookup is by the common base class, so a panel that already carries a store is left
    // alone and a repeated Build does not add a second one.
    if (!panel || panel->GetComponent<UIStore>()) return;
    panel->AddComponent<Store>()->Build();
    panel->SetActive(false);
}

template <size_t Count>
std::string TabName(const std::array<engine::Handle<UIItem_Onoff>, Count>& tabs, size_t tab) {
    // An empty name means the tab's object is gone. The index itself is not checked, so callers
    // must pass one below Count.
    const UIItem_Onoff* item = tabs[tab].Get();
    return item ? item->gameObject().name() : std::string();
}

std::string ButtonName(const UIItem_Upgrade* row) {
    // A null row is allowed, so a caller can pass the result of a failed lookup directly and get
    // an empty name.
    const engine::Button* button = row ? row->buyButton.Get() : nullptr;
    return button ? button->gameObject().name() : std::string();
}

std::string ButtonName(const UIItem_ShopItem* tile) {
    const engine::Button* button = tile ? tile->button.Get() : nullptr;
    return button ? button->gameObject().name() : std::string();
}

// The store on screen, and what a player taps for each thing it sells: `buttons`, the row or
// tile of the page shown; `tabs`, the tab that shows the page of the rest. Null while no
// store is open.
nlohmann::ordered_json OpenStore() {
    // This starts as JSON null and becomes an object with the first key written. With no store
    // open nothing is written, and null is returned.
    nlohmann::ordered_json open = nullptr;
    if (UIUpgrade* store = UIStore::Find<UIUpgrade>(); store && store->IsOpen()) {
        open["store"] = "Upgrade";
        // One index serves as the page's place in upgradeTypes, its UpgradePage value and its
        // tab's place in onOffButtons, so the three must keep the same order.
        for (size_t page = 0; page < store->upgradeTypes.size(); ++page) {
            const bool shown = store->CurrentPage() == static_cast<UpgradePage>(page);
            const auto& rows = store->upgradeTypes[page].upgradeItemProperties;
            for (size_t row = 0; row < rows.size(); ++row) {
                const std::string key = EnumName(rows[row].upgradeType);
                // Only the shown page has live rows, so its upgrades are listed with their
                // buttons. For the other pages the key leads to the tab that must be tapped first.
                if (shown)
                    open["buttons"][key] =
                        ButtonName(row < store->items.size() ? store->items[row].Get() : nullptr);
                else
                    open["tabs"][key] = TabName(store->onOffButtons, page);
            }
        }
    } else if (UIShop* shop = UIStore::Find<UIShop>(); shop && shop->IsOpen()) {
        open["store"] = "Shop";
        for (ShopItemType page : {ShopItemType::Ship, ShopItemType::Rod})
            for (size_t tile = 0; tile < static_cast<size_t>(UIShop::TileCount); ++tile) {
                // The key joins the page's name and the tile's position. Positions up to TileCount
                // are listed even where there is no tile, and those on the shown page get an empty
                // button name.
                const std::string key = EnumName(page) + " " + std::to_string(tile);
                if (shop->CurrentPage() == page)
                    open["buttons"][key] =
                        ButtonName(tile < shop->items.size() ? shop->items[tile].Get() : nullptr);
                else
                    open["tabs"][key] = TabName(shop->onOffButtons, page == ShopItemType::Ship ? 0 : 1);
            }
    } else if (UICostume* costume = UIStore::Find<UICostume>(); costume && costume->IsOpen()) {
        // The costume store has a single page, and only its name is given.
        open["store"] = "Costume";
    }
    return open;
}
}  // namespace

// What the stores sold: the equipped items, the boat on the water and the upgrade levels.
nlohmann::ordered_json StoresDump() {
    nlohmann::ordered_json stores = nullptr;
    UserDataManager* user = UserDataManager::IsInstance() ? UserDataManager::instance() : nullptr;
    // Before loading is complete the saved values are not ready to be read, so the whole entry
    // stays null instead of showing half a state.
    if (!user || !Session::IsInstance() || !Session::instance()->IsLoadComplete()) return stores;
    stores["BoatNo"] = user->BoatNo();
    stores["RodNo"] = user->RodNo();
    stores["CharacterSelectNo"] = user->CharacterSelectNo();
    stores["CurBoatType"] = Sea::CurBoatType();
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries())
        stores["upgrades"][std::string(name)] = user->GetUpgradeLv(type);
    stores["open"] = OpenStore();
    return stores;
}

void Build(BuildContext& context) {
    // The dump is registered before the in-game screen is looked up, so "stores" is present even
    // in a scene without that screen.
    context.AddDump("stores", StoresDump);
    UIInGame* inGame = context.uiManager.GetUI<UIInGame>();
    if (!inGame) return;
    // The screen is built before its panel handles are read. Attach skips a handle that is still
    // empty.
    inGame->Build();
    Attach<UIUpgrade>(inGame->UIUpgrade.Get());
    Attach<UIShop>(inGame->UIShop.Get());
    Attach<UICostume>(inGame->UICostume.Get());
}

}  // namespace StoresFeature
