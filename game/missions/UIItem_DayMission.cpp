/*
 * Draws one calendar day and lets it be claimed while it is ready. Setting compares the day with
 * the saved day number and the claimed days, sets the marks and unlockState, then chooses the
 * reward picture and label. OnClaim goes by unlockState, so Setting must have run before a click
 * can pay. When the handler reports success, the tile shows its check mark without another
 * Setting.
 */
#include "game/missions/UIItem_DayMission.h"

#include <cstdio>

#include "engine/ui/Sprite.h"
#include "game/missions/MissionIcons.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"

namespace {
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Null for a type that is not a currency, or without a SpriteManager; Setting then hides the
// picture.
std::shared_ptr<engine::Sprite> CurrencySprite(PriceType type) {
    if (!SpriteManager::IsInstance()) return nullptr;
    if (type == PriceType::Money) return SpriteManager::instance()->MoneySprite;
    if (type == PriceType::Gem) return SpriteManager::instance()->GemSprite;
    return nullptr;
}

std::shared_ptr<engine::Sprite> BoatSprite(int boatNo) {
    char path[32];
    // Boat 3 gives "Sprites/Boat/Boat_03". The buffer holds the path for any int.
    std::snprintf(path, sizeof(path), "Sprites/Boat/Boat_%02d", boatNo);
    // The boat shop registers the boats' pictures; until it has, a drawn boat stands in.
    return engine::Sprites::Exists(path) ? engine::Sprites::Load(path) : MissionIcons::Boat();
}
}  // namespace

void UIItem_DayMission::Initialize(ClaimHandler handler) {
    claim = std::move(handler);
    engine::Handle<UIItem_DayMission> self(this);
    for (engine::Button* button : {claimButton.Get(), claimBadge.Get()})
        SetOnlyListener(button, [self] {
            if (UIItem_DayMission* item = self.Get()) item->OnClaim();
        });
}

void UIItem_DayMission::Clear() {
    // State 0 makes OnClaim refuse, so clearing a tile also stops its clicks.
    unlockState = 0;
    SetActive(checkMark, false);
    SetActive(freeMark, false);
    SetActive(lockMark, false);
    if (engine::Button* button = claimButton.Get()) button->interactable = false;
}

void UIItem_DayMission::Setting(const DayMissionData* data, int shownDay) {
    day = shownDay;
    Clear();
    if (engine::Text* title = titleText.Get())
        title->text = data ? data->Title : "Day " + std::to_string(day);
    UserDataManager* user = UserDataManager::instance();
    if (user->IsGetRewardDay(day)) {
        SetActive(checkMark, true);
    } else {
        // With the saved day at 7, day 8 is locked, while day 7 and an unclaimed day 6 can both be
        // claimed.
        const bool locked = user->Day() < day;
        if (engine::Button* button = claimButton.Get()) button->interactable = !locked;
        SetActive(freeMark, !locked);
        SetActive(lockMark, locked);
        unlockState = locked ? -1 : 1;
    }

    engine::Image* picture = rewardImage.Get();
    engine::Text* count = countText.Get();
    if (!picture || !count || !data) return;
    std::shared_ptr<engine::Sprite> sprite;
    std::string label;
    if (data->RewardType == PriceType::Money || data->RewardType == PriceType::Gem) {
        sprite = CurrencySprite(data->RewardType);
        label = "X" + std::to_string(data->RewardCount);
    } else if (data->RewardType == PriceType::Boat) {
        // For a boat, RewardCount is the boat's number and not an amount, so no "X" label goes
        // with it. A player who already owns that boat is shown the second reward instead:
        // RewardType2 with RewardCount2.
        if (!user->IsContainsShopItem(ShopItemType::Ship, data->RewardCount)) {
            sprite = BoatSprite(data->RewardCount);
        } else {
            sprite = CurrencySprite(data->RewardType2);
            label = "X" + std::to_string(data->RewardCount2);
        }
    }
    picture->sprite = sprite;
    // An empty picture or label is switched off, so that nothing is left over from the day this
    // tile showed before.
    picture->gameObject().SetActive(sprite != nullptr);
    count->text = label;
    count->gameObject().SetActive(!label.empty());
}

void UIItem_DayMission::OnClaim() {
    if (unlockState != 1 || !claim) return;
    engine::Image* picture = rewardImage.Get();
    engine::Handle<UIItem_DayMission> self(this);
    claim(day, picture ? &picture->transform() : &transform(), [self] {
        if (UIItem_DayMission* item = self.Get()) {
            // Clear resets unlockState to 0, so a second click on the same tile does not reach the
            // handler.
            item->Clear();
            SetActive(item->checkMark, true);
        }
    });
}
