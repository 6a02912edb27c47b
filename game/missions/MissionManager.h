#pragma once
// The calendar day and the day's three missions: advancing the day on the first stage
// start of a new calendar date, counting progress for the rest of the game, the HUD's
// notice badge, the play-time timer, and paying the calendar and daily rewards.
//
// A daily slot goes: counting -> finished (count >= goal, claimable, notice) -> claimed
// (counting stops) -> reset by the next day advance. A calendar day goes: locked (above
// Day) -> claimable -> claimed, and stays claimed.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/GameData.h"

class MissionManager : public ServiceSingleton<MissionManager> {
public:
    static constexpr std::string_view TypeName = "MissionManager";
    static constexpr int DailySlotCount = 3;
    // The mission popup shows the days in pages of five from day 1, the page of today's day.
    static constexpr int DaysPerPage = 5;
    static int FirstDayOfPage(int day) { return (day - 1) / DaysPerPage * DaysPerPage + 1; }

    // Advances the day when a later calendar date has begun (days missed in between add
    // one), rebuilds MissionList and starts the play-time timer when it is due. Called at
    // every stage start from stage 3 on, at the end of the tutorial, and when the player
    // leaves the aquarium.
    void RefreshMission();
    // Adds progress to today's mission of that type, if there is one and it is not claimed.
    void AddMissionCount(ExplainType explainType, int count);
    // Lights the HUD badge while a finished daily mission waits for its claim.
    void MissionNoticeCheck();
    // One second of game time, one count of the play-time slot `no`, until `goal`.
    void RecursiveTimeMission(int no, int goal);

    // Pays the calendar reward of `day` once; `start` is where the flying icons begin.
    void Claim(int day, engine::Transform* start, const std::function<void()>& success);
    // Pays daily slot `no` and marks it taken.
    void ClaimDailyMission(int no, engine::Transform* start, ExplainType missionType,
                           const std::function<void()>& success);

    // Queries.
    const std::vector<ExplainType>& MissionList() const { return missionList; }
    bool IsRecursiveTimeMission() const { return recursiveTimeMission; }
    // Today's three rows, or null without a mission table.
    static const std::array<DailyMissionData, 3>* TodayDailyMissions();
    static bool IsMissionPopupOpen();

private:
    void FillMissionList();
    static void ShowNotice(bool active);

    std::vector<ExplainType> missionList;  // today's types in slot order; refilled by RefreshMission
    bool recursiveTimeMission = false;     // the play-time timer is running
};
