#pragma once
// The costume store: one tile per character of the table, on a three-column grid. Owned
// characters are previewed and worn as the boat's crew figure; a character met as a
// castaway but not rescued can be had for a rewarded ad (which also takes the castaway
// off the stage when it is the one waiting there); the others stay masked.

#include <array>
#include <vector>

#include "game/stores/UIItem_Character.h"
#include "game/stores/UIItem_Onoff.h"
#include "game/stores/UIStore.h"
#include "game/stores/UIStoreGrid.h"

enum class CostumePage { Character = 0 };

class UICostume : public UIStore {
public:
    // Editor-set.
    std::array<engine::Handle<UIItem_Onoff>, 1> onOffButtons;
    engine::Handle<UIStoreGrid> content;

    void Build() override;
    Zone_PopupOpen* DockedZone() const override;
    void Initialize() override;
    void SetPage() override;

    void SetPageSelect(int select);
    void SetPageButton();
    void IconButtonAction(int no);
    void ButtonAction(int no);

    UIItem_Character* Tile(int no) const;
    size_t TileCount() const { return itemList.size(); }
    int Selected() const { return selected; }

protected:
    void OnCloseButton() override;

private:
    void AddCostumeItem(int no);
    // Takes the castaway of character `no` off the stage, if it is the one waiting there.
    static void RemoveCastaway(int no);
    static void PreviewCharacter(int no);
    bool IsShown(size_t tile) const;

    std::vector<engine::Handle<UIItem_Character>> itemList;
    CostumePage itemPage = CostumePage::Character;
    int selected = 0;
};
