/*
 * Opens and closes the upgrade store as the boat docks and leaves; the tutorial calls do not
 * depend on the store panel being found.
 */
#include "game/dock/Zone_Upgrade.h"

#include "game/play/Session.h"
#include "game/sea/Sea.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIPanel.h"

namespace {
// Null without a stage too, so callers need one test.
SeaStage* TutorialStage() {
    SeaStage* stage = Sea::CurrentStage();
    return stage && stage->IsTutorial() ? stage : nullptr;
}
}  // namespace

void Zone_Upgrade::ArriveShop() {
    if (UIPanel* store = UIPanel::OnHud("UIUpgrade")) store->Open();
    if (TutorialStage()) Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(4));
}

void Zone_Upgrade::LeaveShop() {
    if (UIPanel* store = UIPanel::OnHud("UIUpgrade")) store->Close();
    if (SeaStage* stage = TutorialStage()) stage->ActiveTutorial(false);
}
