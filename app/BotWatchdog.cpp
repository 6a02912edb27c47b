/*
 * Samples how far the run has got and decides when it counts as stuck. Read takes the values from
 * the running game, and Check compares them with the last differing sample, restarting the clock
 * on a change. Once tripped, it stays tripped.
 */
#include "app/BotWatchdog.h"

#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"

std::optional<BotWatchdog::Progress> BotWatchdog::Read() {
    if (!Session::IsInstance() || !Session::instance()->IsLoadComplete() || !UserDataManager::IsInstance() ||
        !PlayerController::IsInstance())
        return std::nullopt;
    const UserDataManager* user = UserDataManager::instance();
    const PlayerController* player = PlayerController::instance();
    Progress progress;
    progress.money = user->Money();
    progress.stage = user->StageNo();
    progress.goldenStage = Session::instance()->CurrentGoldStageNo();
    const Boat* boat = player->CurBoat();
    progress.load = boat && boat->FishingLoad() ? boat->FishingLoad()->FishCount() : 0;
    progress.position = player->transform().position();
    return progress;
}

bool BotWatchdog::Check(const Progress& now, float time) {
    if (tripped) return false;
    // Distance is measured from the stored position, which moves only on a change, so slow drift
    // adds up: at 0.2 units a frame the third frame is 0.6 away and restarts the clock. The first
    // sample counts as a change.
    const bool changed = !last || now.money != last->money || now.stage != last->stage ||
                         now.goldenStage != last->goldenStage || now.load != last->load ||
                         engine::Vec::Distance(now.position, last->position) > MoveTolerance;
    if (changed) {
        last = now;
        changedAt = time;
        return false;
    }
    tripped = time - changedAt >= LimitSeconds;
    return tripped;
}

std::string BotWatchdog::Reason() const {
    if (!last) return "nothing read yet";
    // The saved stage counts from 0, so stage 0 prints as 1.
    return "money " + std::to_string(last->money) + ", stage " + std::to_string(last->stage + 1) +
           (last->goldenStage >= 0 ? " (golden)" : "") + ", load " + std::to_string(last->load) +
           " and the boat at (" + std::to_string(last->position.x) + ", " + std::to_string(last->position.z) +
           ") unchanged since " + std::to_string(changedAt) + " s of game time";
}
