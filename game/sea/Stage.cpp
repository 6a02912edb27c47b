// Sections: initialisation - catch bookkeeping - tutorial - leaving - queries.

#include "game/sea/Stage.h"

#include "engine/core/Random.h"
#include "engine/scene/Prefabs.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIManager.h"

namespace {
// Keeps a stage's catch count in step with its fish zones and turns the caught share into dock
// openings, star rewards and tutorial steps. Both Initialize overloads set the counts first and
// end in CommonInitialize, which brings the HUD and the dock to the same state; after that
// AddFishingCount moves the share one fish at a time. fishingRatio is derived from the two counts,
// so RefreshRatio has to follow a change to them. HUD, indicator layer and dock area may be
// absent, and the steps that need them are then skipped.
UIInGame* InGame() {
    return UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
}
UIStage* StageBar() {
    UIInGame* hud = InGame();
    return hud ? hud->GetUIStage() : nullptr;
}
engine::Transform* ZoneTransform(DockArea* area, DockZone zone) {
    engine::GameObject* object = area ? area->Zone(zone) : nullptr;
    return object ? &object->transform() : nullptr;
}
void Indicate(DockArea* area, DockZone zone, bool on) {
    UIIndicator* layer = UIIndicator::Get();
    engine::Transform* target = ZoneTransform(area, zone);
    if (!layer || !target) return;
    if (on)
        layer->GenerateIndicator(target);
    else
        layer->ReturnIndicator(target);
}
// Also false when there is no player controller, boat or load, so the tutorial then takes the same
// path as for a load that reports false: it switches on the sell zone.
bool LoadEnableSave() {
    Boat* boat = PlayerController::IsInstance() ? PlayerController::instance()->CurBoat() : nullptr;
    return boat && boat->FishingLoad() && boat->FishingLoad()->EnableSave();
}
}  // namespace

// Initialisation

void Stage::Initialize() {
    fishingCount = 0;
    allFishCount = 0;
    for (size_t i = 0; i < fishZones.size(); ++i) {
        FishZone* zone = fishZones[i].Get();
        if (!zone) continue;
        zone->Initialize(static_cast<int>(i));
        allFishCount += zone->generateCount;
    }
    CommonInitialize();
}

void Stage::Initialize(const std::vector<int>& fishZoneData) {
    // All entries are checked before any zone is touched, so bad data never leaves the stage half
    // restored. The entries are fish still left per zone, as GetStageSaveData writes them.
    bool valid = fishZoneData.size() == fishZones.size();
    for (size_t i = 0; valid && i < fishZones.size(); ++i) {
        FishZone* zone = fishZones[i].Get();
        // A negative count would make more fish caught than the stage holds.
        if (!zone || fishZoneData[i] > zone->generateCount || fishZoneData[i] < 0) valid = false;
    }
    if (!valid) {
        Initialize();
        return;
    }
    fishingCount = 0;
    allFishCount = 0;
    for (size_t i = 0; i < fishZones.size(); ++i) {
        FishZone* zone = fishZones[i].Get();
        // Needs no null check, because the loop above sent a stage with an empty handle to the
        // fresh Initialize.
        zone->Initialize(static_cast<int>(i), fishZoneData[i]);
        allFishCount += zone->generateCount;
        // The caught count is not saved but worked out again. With zones of 20 and 10 fish that
        // report 5 and 10 left, it is 15 + 0 = 15 of 30, a ratio of 0.5.
        fishingCount += zone->generateCount - zone->RemainFishCount();
    }
    CommonInitialize();
}

void Stage::RefreshRatio() {
    // A stage without fish gives 0 instead of dividing by zero. The thresholds 0.5, 0.75 and 1 are
    // exact in a float, so 30 of 40 fish meets 0.75 exactly.
    fishingRatio =
        allFishCount > 0 ? static_cast<float>(fishingCount) / static_cast<float>(allFishCount) : 0.0f;
}

bool Stage::IsNextOpen() const {
    DockArea* area = shopArea.Get();
    return area && area->IsNextOpen();
}

void Stage::OpenNext() {
    DockArea* area = shopArea.Get();
    if (!area) return;
    area->ActiveZone(DockZone::Next, true);
    Indicate(area, DockZone::Next, true);
    // The sell zone's indicator is taken back here, so that the player is pointed at the
    // next-stage zone instead.
    Indicate(area, DockZone::Sell, false);
}

void Stage::CommonInitialize() {
    Session* game = Session::instance();
    UserDataManager* user = UserDataManager::instance();
    // Must be set before the thresholds below, which read it to decide whether the next-stage zone
    // may open.
    Tutorial = !user->Tutorial() && game->CurrentStageNo_Real() == 1;
    if (DockArea* area = shopArea.Get())
        area->SetStageLabel(game->CurrentGoldStageNo() < 0
                                ? "STAGE " + std::to_string(game->CurrentStageNo_Real())
                                : "SPECIAL STAGE");
    RefreshRatio();
    UIStage* bar = StageBar();
    if (bar) bar->Initialize(fishingRatio, stageRewardTwoStar, stageRewardThreeStar);
    if (fishingRatio >= 0.5f && !IsNextOpen()) {
        // During the tutorial the zone stays shut even past half; ActiveTutorial(false) checks the
        // ratio again and opens it then.
        if (!Tutorial) OpenNext();
        if (bar) bar->DisableReward(0, false);
    }
    // The flag is true while the reward is still to be paid and AddFishingCount clears it on
    // paying, so a false flag here means the reward was already given.
    if (fishingRatio >= 0.75f && !user->StageRewardTwoStar() && bar) bar->DisableReward(1, false);
    if (fishingRatio >= 1.0f && !user->StageRewardThreeStar() && bar) bar->DisableReward(2, false);
    if (user->EnableRescue() && user->IsRemainRescueCharacter() && !fishZones.empty() &&
        engine::Prefabs::Exists("Prefabs/Item/Item_Character")) {
        // The castaway of this stage, once its template exists.
        FishZone* zone = fishZones[engine::Random::Range(0, static_cast<int>(fishZones.size()))].Get();
        if (zone) {
            // The random point is an offset from the zone's centre. The height is then set to 0,
            // since zones may lie off that level; those built from templates sit at -0.05.
            engine::Vector3 p = zone->GetRandomPosition() + zone->transform().position();
            p.y = 0.0f;
            if (engine::GameObject* item =
                    engine::Prefabs::Instantiate("Prefabs/Item/Item_Character", &transform())) {
                item->transform().SetPosition(p);
                // Stored before the signal is raised, so a listener that asks the stage for
                // Item_Character() already finds it.
                itemCharacter = item;
                game->Signals().CastawayReady.Raise(*item);
            }
        }
    }
}

// Catch bookkeeping

void Stage::AddFishingCount() {
    Session* game = Session::instance();
    UserDataManager* user = UserDataManager::instance();
    // A star's flag and its reward are saved together.
    UserDataManager::Transaction together(*user);
    // Taken before the count changes, so listeners get both ends of the step and can tell which
    // thresholds this catch crossed.
    const float oldRatio = fishingRatio;
    fishingCount += 1;
    RefreshRatio();
    UIStage* bar = StageBar();
    if (bar) bar->SetGauge(fishingRatio);
    game->Signals().FishingRatioChanged.Raise(oldRatio, fishingRatio);
    if (Tutorial) {
        Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialCatchId(fishingCount));
        if (!LoadEnableSave()) {
            if (DockArea* area = shopArea.Get()) {
                if (engine::GameObject* pointer = area->Tutorial.Get()) pointer->SetActive(false);
                area->ActiveZone(DockZone::Sell, true);
            }
            Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(2));
        }
    }
    // At most one of these branches runs per catch. With 100 fish, the tutorial off and both
    // rewards unpaid, catch 50 opens the next-stage zone, catch 75 pays two stars and catch 100
    // pays three.
    if (fishingRatio >= 0.5f && !IsNextOpen()) {
        if (!Tutorial) OpenNext();
        if (bar) bar->DisableReward(0, true);
    } else if (fishingRatio >= 0.75f && user->StageRewardTwoStar()) {
        // Cleared before PayReward, whose saves must already see the reward as taken; otherwise it
        // could be paid again after a reload.
        user->SetStageRewardTwoStar(false);
        if (bar) bar->DisableReward(1, false);
        PayReward(stageRewardTwoStar, 1);
    } else if (fishingRatio >= 1.0f && user->StageRewardThreeStar()) {
        user->SetStageRewardThreeStar(false);
        if (bar) bar->DisableReward(2, true);
        PayReward(stageRewardThreeStar, 2);
    }
}

void Stage::PayReward(const StageReward& reward, int slot) {
    Session* game = Session::instance();
    UIStage* bar = StageBar();
    // The ledger entry is made for money alone; other price types go just through GetResource.
    // Without a HUD the reward is still paid, with no start point for its effect.
    if (reward.PriceType == PriceType::Money) EconomyLedger::Earned(MoneySource::StageReward, reward.Amount);
    game->GetResource(reward.PriceType, reward.Amount, EffectType::UIFlyMoney,
                      bar ? bar->GetRewardTransform(slot) : nullptr, false, true, 0.01f);
    game->StageSave(true, false);
    game->PlayerSave(true);
}

// Tutorial

void Stage::ActiveTutorial(bool active) {
    Session* game = Session::instance();
    UserDataManager* user = UserDataManager::instance();
    DockArea* area = shopArea.Get();
    if (!area) return;
    if (active) {
        // The next-stage zone is not in this list. What is switched on again depends on how far
        // the player got: with money, selling and upgrading; with room in the load, the pointer at
        // sea; otherwise selling.
        for (DockZone zone : {DockZone::Sell, DockZone::Upgrade, DockZone::Costume, DockZone::Shop})
            area->ActiveZone(zone, false);
        if (user->Money() > 0) {
            area->ActiveZone(DockZone::Sell, true);
            area->ActiveZone(DockZone::Upgrade, true);
            Indicate(area, DockZone::Upgrade, true);
        } else if (LoadEnableSave()) {
            if (engine::GameObject* pointer = area->Tutorial.Get()) pointer->SetActive(true);
        } else {
            area->ActiveZone(DockZone::Sell, true);
        }
        Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(0));
        return;
    }
    // Ends the tutorial: the four zones open, and the next-stage zone follows if half the fish
    // were caught meanwhile. SetTutorial(true) keeps CommonInitialize from starting it again.
    Tutorial = false;
    for (DockZone zone : {DockZone::Sell, DockZone::Upgrade, DockZone::Costume, DockZone::Shop})
        area->ActiveZone(zone, true);
    Indicate(area, DockZone::Upgrade, false);
    if (engine::GameObject* pointer = area->Tutorial.Get()) pointer->SetActive(false);
    RefreshRatio();
    if (fishingRatio >= 0.5f && !IsNextOpen()) OpenNext();
    user->SetTutorial(true);
    game->Signals().MissionsRefresh.Raise();
    if (UIInGame* hud = InGame()) hud->SetMissionButtonVisible(true);
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(6));
}

void Stage::Tutorial_GotoUpgrade() {
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(3));
    if (DockArea* area = shopArea.Get()) {
        area->ActiveZone(DockZone::Upgrade, true);
        // This indicator stays until ActiveTutorial(false) takes it back.
        Indicate(area, DockZone::Upgrade, true);
    }
}

// Leaving

void Stage::Next() {
    // The objects are switched off, not destroyed, and the handles stay set.
    for (auto& line : bouyLineManagers)
        if (engine::GameObject* object = line.Get()) object->SetActive(false);
    for (auto& zone : fishZones)
        if (FishZone* z = zone.Get()) z->gameObject().SetActive(false);
}

void Stage::Clear() {
    DockArea* area = shopArea.Get();
    // Indicate accepts a null area and then does nothing, so no check is needed here.
    Indicate(area, DockZone::Sell, false);
    Indicate(area, DockZone::Next, false);
    if (engine::GameObject* castaway = itemCharacter.Get())
        if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnHelpIndicator(&castaway->transform());
}

// Queries

FishZone* Stage::GetFishZone(int no) const {
    // A number outside the list throws std::out_of_range; a negative one becomes a huge index and
    // throws too. An empty handle gives null.
    return fishZones.at(static_cast<size_t>(no)).Get();
}

std::vector<int> Stage::GetStageSaveData() const {
    std::vector<int> data;
    // An empty handle is written as 0 so that later entries keep their zone's index.
    for (const auto& zone : fishZones) data.push_back(zone.Get() ? zone->RemainFishCount() : 0);
    return data;
}

float Stage_GoldenFish::GoldFishPower() const {
    return Session::instance()->GetFishingPower() * fishingTime;
}

void Stage::RemoveItemCharacter() {
    if (engine::GameObject* castaway = itemCharacter.Get()) gameObject().scene().Destroy(castaway);
    // Emptied at once, so Item_Character() returns null from here on.
    itemCharacter.Reset();
}
