/*
 * Draws one daily mission row from its table row and the saved state, and passes a click on to the
 * handler given at Initialize. Setting fills in what stays fixed for the day, then RefreshContent
 * picks one of three looks: claimed, claimable or still counting. A claim turns the row to claimed
 * when the handler calls back with success. Initialize has to come first, since the slot number it
 * stores is the key for the saved count and flag.
 */
#include "game/missions/UIItem_DailyMission.h"

#include <algorithm>
#include <cstdio>

#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"

namespace {
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Minutes are not folded into hours: 125 gives "2:05", 3700 gives "61:40", and a negative value
// gives "0:00".
std::string Clock(int seconds) {
    seconds = std::max(seconds, 0);
    char text[24];
    std::snprintf(text, sizeof(text), "%d:%02d", seconds / 60, seconds % 60);
    return text;
}
}  // namespace

void UIItem_DailyMission::Initialize(int slot, ClaimHandler handler) {
    no = slot;
    claim = std::move(handler);
    engine::Handle<UIItem_DailyMission> self(this);
    // The listener holds a handle and not a bare pointer, so a click does nothing once the handle
    // gives null.
    SetOnlyListener(claimButton, [self] {
        if (UIItem_DailyMission* item = self.Get()) item->OnClaim();
    });
}

void UIItem_DailyMission::Clear() {
    if (engine::Button* button = claimButton.Get()) button->interactable = false;
    SetActive(gauge, false);
    SetActive(claimMark, false);
    SetActive(claimedMark, false);
}

void UIItem_DailyMission::Setting(const DailyMissionData& data) {
    Clear();
    // Stored before RefreshContent runs, which reads it to choose between clock and plain number
    // text.
    missionType = data.MissionType;
    if (engine::Text* title = titleText.Get())
        title->text = DataManager::IsInstance() ? DataManager::instance()->GetExplain(data.MissionType) : "";
    if (engine::Image* picture = rewardImage.Get(); picture && SpriteManager::IsInstance())
        picture->sprite = data.RewardType == PriceType::Gem ? SpriteManager::instance()->GemSprite
                                                            : SpriteManager::instance()->MoneySprite;
    if (engine::Text* reward = rewardText.Get()) reward->text = "X" + std::to_string(data.RewardCount);
    RefreshContent(data.Goal);
}

void UIItem_DailyMission::RefreshContent(int goal) {
    // A redraw while the popup is open moves the slot on from the gauge to the claim.
    Clear();
    UserDataManager* user = UserDataManager::instance();
    // Tested before the count: a claimed slot can still have a count at or above its goal and
    // would otherwise offer the claim again.
    if (user->IsGetDailyMissionReward(no)) {
        SetActive(claimedMark, true);
        return;
    }
    const int count = user->GetDailyMissionCount(no);
    if (count >= goal) {
        if (engine::Button* button = claimButton.Get()) button->interactable = true;
        SetActive(claimMark, true);
        return;
    }
    SetActive(gauge, true);
    // The count is below the goal here, so the fill stays under 1: 3 of 10 fills 0.3.
    if (engine::Image* fill = gaugeFill.Get())
        fill->SetFillAmount(goal > 0 ? static_cast<float>(count) / static_cast<float>(goal) : 0.0f);
    if (engine::Text* text = gaugeText.Get()) {
        // Play time counts seconds; a player reads it on a clock.
        text->text = missionType == ExplainType::Mission_PlayTime
                         ? Clock(count) + "/" + Clock(goal)
                         : std::to_string(count) + "/" + std::to_string(goal);
    }
}

void UIItem_DailyMission::OnClaim() {
    if (!claim) return;
    engine::Image* picture = rewardImage.Get();
    engine::Handle<UIItem_DailyMission> self(this);
    // The icons start from the reward picture, or from the row itself when there is no picture.
    claim(no, picture ? &picture->transform() : &transform(), missionType, [self] {
        if (UIItem_DailyMission* item = self.Get()) {
            item->Clear();
            SetActive(item->claimedMark, true);
        }
    });
}
