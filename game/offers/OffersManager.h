#pragma once
// The instant rewarded offers: at random intervals of game time an attempt puts a small
// offer (money, gems, or a fish-value boost) on the sea screen's offer button. The chain
// of attempts starts once at the end of start-up and never stops; an attempt shows nothing
// before the minimum stage, outside the sea screen or while the offer popup is open.
//
// The records and the interval are the session's scene values (instanceRVDatas,
// instanceRVInterval); the fish-value boost's multiplier reads the same records.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/SceneData.h"

class OffersManager : public ServiceSingleton<OffersManager> {
public:
    static constexpr std::string_view TypeName = "OffersManager";

    // Scene setting: offers start at this real stage number.
    int instanceRVMinimumStageNo = 3;

    // Schedules the next attempt after a delay drawn from the interval.
    void InstanceRvReward();
    // A record drawn by weight, or none when no record has a positive weight.
    std::optional<InstanceRVData> GetRandomInstanceRV() const;
    // The record of a draw r in [0, total weight): the records in order, each taking as many
    // values of r as its weight.
    static std::optional<InstanceRVData> PickByWeight(const std::vector<InstanceRVData>& records, int r);

    bool IsAttemptPending() const { return static_cast<bool>(pendingAttempt); }
    int AttemptsRun() const { return attemptsRun; }

private:
    void Attempt();

    engine::RoutineHandle pendingAttempt;
    int attemptsRun = 0;
};
