#pragma once
// One day of the login calendar in the mission popup: its title, its reward picture and
// count, and one of three marks: a CLAIM button when it is ready, locked (the day is not reached yet) or
// claimed.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"

class UIItem_DayMission : public engine::Component {
public:
    using ClaimHandler =
        std::function<void(int day, engine::Transform* start, std::function<void()> success)>;

    // Built with the popup.
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::GameObject> checkMark, freeMark, lockMark;
    engine::Handle<engine::Button> claimButton;  // the whole card
    engine::Handle<engine::Button> claimBadge;   // the CLAIM button on a ready card (its free mark)

    // The popup's Initialize gives the handler that pays a day.
    void Initialize(ClaimHandler claim);
    // Shows day `day` with its table row (none: title and marks only).
    void Setting(const DayMissionData* data, int day);

    int Day() const { return day; }
    int UnlockState() const { return unlockState; }  // 1 claimable, -1 locked, 0 claimed or cleared

private:
    void Clear();
    void OnClaim();

    ClaimHandler claim;
    int day = 0;
    int unlockState = 0;
};
