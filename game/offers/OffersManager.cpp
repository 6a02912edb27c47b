/*
 * Runs the endless chain of offer attempts. InstanceRvReward waits a random delay and calls
 * Attempt, which may hand a drawn record to the sea screen's button and then calls
 * InstanceRvReward again. Interval and records come from the session each time, so changed values
 * count from the next use.
 */
#include "game/offers/OffersManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/Feature.h"
#include "game/offers/UIReward.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"
#include "game/ui/UIManager.h"

void OffersManager::InstanceRvReward() {
    const engine::Vector2 interval = Session::instance()->InstanceRVInterval();
    const float delay = engine::Random::Range(interval.x, interval.y);
    engine::Handle<OffersManager> self(this);
    pendingAttempt = StartRoutine(engine::DelayedCall(delay, [self] {
        if (OffersManager* offers = self.Get()) offers->Attempt();
    }));
}

void OffersManager::Attempt() {
    pendingAttempt = {};
    ++attemptsRun;
    Session* game = Session::instance();
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    const bool popupOpen = ui && ui->CurrentPopup() == PopupType::InstanceRv;
    if (game->CurrentStageNo_Real() >= instanceRVMinimumStageNo &&
        game->CurrentGameStep() == GameStep::InGame && !popupOpen) {
        SeaStage* stage = Sea::CurrentStage();
        std::optional<InstanceRVData> offer = GetRandomInstanceRV();
        // With no record drawn, Setting gets null and leaves an offer already on screen alone.
        // Without a stage the money ratio is 1.
        if (UIReward* button = UIReward::Find())
            button->Setting(offer ? &*offer : nullptr, stage ? stage->InstanceRVRatio() : 1.0f);
        else
            Feature::Absent("UIReward", "Setting");
    }
    // Outside the condition, so a skipped attempt still schedules the next one.
    InstanceRvReward();
}

std::optional<InstanceRVData> OffersManager::PickByWeight(const std::vector<InstanceRVData>& records, int r) {
    for (const InstanceRVData& record : records) {
        // With weights 2 and 3, r = 1 takes the first record; r = 2 becomes 0 and takes the
        // second. A weight of 0 is passed over.
        if (r < record.Probability) return record;
        r -= record.Probability;
    }
    return std::nullopt;
}

std::optional<InstanceRVData> OffersManager::GetRandomInstanceRV() const {
    const std::vector<InstanceRVData>& records = Session::instance()->InstanceRVDatas();
    int total = 0;
    for (const InstanceRVData& record : records) total += std::max(record.Probability, 0);
    if (total <= 0) return std::nullopt;
    return PickByWeight(records, engine::Random::Range(0, total));
}
