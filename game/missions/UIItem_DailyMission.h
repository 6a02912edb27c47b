#pragma once
// One of the day's three missions in the mission popup: its title, its reward, and either
// the progress gauge with "count/goal", the claim button once the goal is met, or the
// claimed mark.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"

class UIItem_DailyMission : public engine::Component {
public:
    using ClaimHandler = std::function<void(int no, engine::Transform* start, ExplainType missionType,
                                            std::function<void()> success)>;

    // Built with the popup.
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::GameObject> gauge;  // the bar with its fill and text
    engine::Handle<engine::Image> gaugeFill;
    engine::Handle<engine::Text> gaugeText;
    engine::Handle<engine::GameObject> claimMark, claimedMark;
    engine::Handle<engine::Button> claimButton;

    // The popup's Initialize gives the slot and the handler that pays it.
    void Initialize(int no, ClaimHandler claim);
    void Setting(const DailyMissionData& data);
    // Redraws progress against `goal` from the saved count and reward flag.
    void RefreshContent(int goal);

    int No() const { return no; }
    ExplainType MissionType() const { return missionType; }

private:
    void Clear();
    void OnClaim();

    ClaimHandler claim;
    int no = 0;
    ExplainType missionType = ExplainType::Mission_CatchFish;
};
