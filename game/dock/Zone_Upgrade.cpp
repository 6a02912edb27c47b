#include "game/dock/Zone_Upgrade.h"

#include "game/play/Session.h"
#include "game/sea/Stage.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIPanel.h"

namespace {
Stage* TutorialStage() {
    Stage* stage = Session::IsInstance() ? Session::instance()->CurrentStage() : nullptr;
    return stage && stage->Tutorial ? stage : nullptr;
}
}  // namespace

void Zone_Upgrade::ArriveShop() {
    if (UIPanel* store = UIPanel::OnHud("UIUpgrade")) store->Open();
    if (TutorialStage()) Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(4));
}

void Zone_Upgrade::LeaveShop() {
    if (UIPanel* store = UIPanel::OnHud("UIUpgrade")) store->Close();
    if (Stage* stage = TutorialStage()) stage->ActiveTutorial(false);
}
