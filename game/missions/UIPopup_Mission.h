#pragma once
// The mission popup: a page of five calendar days around today's day number and the
// day's three missions. Opened by the HUD's mission button and by a day advance.

#include <vector>

#include "game/missions/MissionManager.h"
#include "game/missions/UIItem_DailyMission.h"
#include "game/missions/UIItem_DayMission.h"
#include "game/ui/UIPopup.h"

class UIPopup_Mission : public UIPopup {
public:
    static constexpr int DayItemCount = MissionManager::DaysPerPage;

    // Built by Build.
    std::vector<engine::Handle<UIItem_DayMission>> dayItems;
    std::vector<engine::Handle<UIItem_DailyMission>> dailyItems;

    void Build() override;
    std::string Title() const override { return "MISSIONS"; }

    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;
    void OnExit() override;

    // Redraws daily slot `no` against `goal`.
    void RefreshDailyMission(int no, int goal);
    // The first day number of the page that shows `day`.
    static int FirstDayOfPage(int day) { return MissionManager::FirstDayOfPage(day); }
};
