#include "game/dock/Zone_Upgrade.h"

#include "game/play/Session.h"
#include "game/sea/Stage.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/stores/UIUpgrade.h"

namespace {
Stage* TutorialStage() {
    Stage* stage = Session::IsInstance() ? Session::instance()->CurrentStage() : nullptr;
    return stage && stage->Tutorial ? stage : nullptr;
}
}  // namespace

void Zone_Upgrade::ArriveShop() {
    if (UIUpgrade* store = UIStore::Find<UIUpgrade>()) store->Open();
    if (TutorialStage()) Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(4));
}

void Zone_Upgrade::LeaveShop() {
    if (UIUpgrade* store = UIStore::Find<UIUpgrade>()) store->Close();
    if (Stage* stage = TutorialStage()) stage->ActiveTutorial(false);
}
