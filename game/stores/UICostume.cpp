// Sections: building - lifecycle - pages - actions.
#include "game/stores/UICostume.h"
#include "game/sea/Sea.h"

#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/SoundManager.h"
#include "game/stores/StorePictures.h"
#include "game/stores/StoreWidgets.h"
#include "game/ui/UIIndicator.h"

// Building

void UICostume::Build() {
    // Only the frame, the tab and the empty grid are made here, since the number of tiles depends
    // on the character table. Three tiles of 208 with two gaps of 14 make a row 652 wide.
    engine::RectTransform* list = BuildFrame("COSTUMES", StoreWidgets::SheetHeight);
    onOffButtons[0] = BuildTab("CharacterTab", "CREW", 0.0f, 300.0f);
    auto* grid = list->gameObject().AddComponent<UIStoreGrid>();
    grid->cellSize = StoreWidgets::TileSize;
    grid->spacing = engine::Vector2(14.0f, 14.0f);
    grid->columns = 3;
    grid->topPadding = 22.0f;
    content = grid;
}

// Lifecycle

void UICostume::Initialize() {
    UIStore::Initialize();
    if (UIItem_Onoff* tab = onOffButtons[0].Get()) tab->Initialize(true, [](bool) {});  // the only page
    UIStoreGrid* grid = content.Get();
    // The tiles are made once. A later Initialize finds the list filled and keeps them.
    if (!grid || !itemList.empty()) return;
    // The callbacks hold a handle and not `this`, so a tap that arrives after the store is gone
    // finds null and does nothing.
    engine::Handle<UICostume> self(this);
    const int count = DataManager::instance()->CharacterCount();
    for (int i = 0; i < count; ++i) {
        UIItem_Character* tile =
            StoreWidgets::BuildCharacterTile("Character" + std::to_string(i), &grid->transform());
        // The loop index is the character's number in the table, the tile's number and its place
        // in itemList. The methods below rely on the three being equal.
        tile->Initialize(
            i,
            [self](int no) {
                if (UICostume* store = self.Get()) store->ButtonAction(no);
            },
            [self](int no) {
                if (UICostume* store = self.Get()) store->IconButtonAction(no);
            });
        itemList.emplace_back(tile);
    }
}

void UICostume::OnCloseButton() {
    // -1 is no character's number and ends a preview, so that a figure that was only looked at
    // does not stay on the boat after closing.
    PreviewCharacter(-1);
    CloseShop();
}

// Pages

UIItem_Character* UICostume::Tile(int no) const {
    return no >= 0 && no < static_cast<int>(itemList.size()) ? itemList[no].Get() : nullptr;
}

bool UICostume::IsShown(size_t tile) const {
    // Callers use itemList[i] without a further check once this returns true, so it must stay
    // false for a tile that is gone. The index has to be within the list.
    UIItem_Character* item = itemList[tile].Get();
    return item && item->gameObject().activeSelf();
}

void UICostume::PreviewCharacter(int no) {
    SeaPlayer* player = Sea::Player();
    if (player) player->RefreshBoatCharacter(no);
}

void UICostume::SetPage() {
    UIStore::SetPage();
    PreviewCharacter(-1);
    DataManager* data = DataManager::instance();
    for (size_t i = 0; i < itemList.size(); ++i) {
        UIItem_Character* tile = itemList[i].Get();
        const CharacterData* character = data->GetCharacterData(static_cast<int>(i));
        if (!tile || !character) continue;
        // CharacterPicture paints the picture if needed and returns its path, so it has to run
        // before the load.
        tile->SetIcon(engine::Sprites::Load(StorePictures::CharacterPicture(*character)));
        if (engine::Text* name = tile->characterName.Get()) name->text = character->Name;
    }
    if (UIStoreGrid* grid = content.Get()) grid->Layout();
    // The page opens with the worn character selected. This and the button pass skip tiles that
    // are not active.
    SetPageSelect(UserDataManager::instance()->CharacterSelectNo());
    SetPageButton();
}

void UICostume::SetPageSelect(int select) {
    // Worn and selected are separate. With 2 worn and 5 tapped, tile 2 gets (true, false), tile 5
    // gets (false, true) and the rest get false twice.
    const int worn = UserDataManager::instance()->CharacterSelectNo();
    for (size_t i = 0; i < itemList.size(); ++i)
        if (IsShown(i))
            itemList[i]->SetItemSelect(worn == static_cast<int>(i), select == static_cast<int>(i));
    selected = select;
    PreviewCharacter(select);
}

void UICostume::SetPageButton() {
    UserDataManager* user = UserDataManager::instance();
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (!IsShown(i)) continue;
        const int no = static_cast<int>(i);
        // The second argument says "not unlocked" even for an owned character. The tile lets
        // ownership win, so an owned one is not masked.
        itemList[i]->SetItemButton(user->IsContainsCharacter(no), !user->IsContainsUnlockCharacter(no));
    }
}

// Actions

void UICostume::IconButtonAction(int no) {
    UserDataManager* user = UserDataManager::instance();
    // Tapping an owned character's picture wears it at once, while one that is merely unlocked is
    // just previewed. The choice is saved before SetPageSelect, which reads the worn number again.
    // Ownership does not change here, so the buttons need no refresh.
    if (user->IsContainsCharacter(no) && user->CharacterSelectNo() != no) {
        user->SetCharacterSelectNo(no);
        PreviewCharacter(-1);
    }
    SetPageSelect(no);
}

void UICostume::RemoveCastaway(int no) {
    UserDataManager* user = UserDataManager::instance();
    SeaStage* stage = Sea::CurrentStage();
    engine::GameObject* castaway = stage ? stage->Item_Character() : nullptr;
    if (no != user->CharacterRescueNo() || !castaway) return;
    user->SetEnableRescue(false);
    // The help indicator is given back while the castaway still exists, because it is found by the
    // castaway's transform. Removing the character first would leave nothing to look it up by.
    if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnHelpIndicator(&castaway->transform());
    stage->RemoveItemCharacter();
}

void UICostume::AddCostumeItem(int no) {
    UserDataManager* user = UserDataManager::instance();
    // The transaction spans adding the character and wearing it, and lasts until the method
    // returns. The tiles are refreshed after both changes because they read the saved state.
    UserDataManager::Transaction together(*user);
    user->AddCharacter(no);
    user->SetCharacterSelectNo(no);
    SetPageSelect(no);
    SoundManager::Play(GameSound::Purchase);
    SetPageButton();
}

void UICostume::ButtonAction(int no) {
    UserDataManager* user = UserDataManager::instance();
    if (user->IsContainsCharacter(no)) {
        user->SetCharacterSelectNo(no);
    } else {
        engine::Handle<UICostume> self(this);
        AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::Costume(no), [self, no](int result) {
            // Only a result of 1 grants the character. With any other result nothing is added and
            // the castaway stays on the stage.
            if (result != 1) return;
            // This is static and works without the store, so the castaway leaves the stage whether
            // or not the store is still there.
            RemoveCastaway(no);
            if (UICostume* store = self.Get()) {
                store->AddCostumeItem(no);
                return;
            }
            // The ad outlived the store: the reward is the player's all the same, and worn.
            UserDataManager* user = UserDataManager::instance();
            user->AddCharacter(no);
            user->SetCharacterSelectNo(no);
            PreviewCharacter(-1);
            SoundManager::Play(GameSound::Purchase);
        });
    }
    // This does not wait for the ad's result: a character not yet owned is selected and previewed
    // meanwhile, and AddCostumeItem refreshes the tiles again if the reward comes.
    SetPageSelect(no);
    SetPageButton();
}
