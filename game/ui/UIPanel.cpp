/*
 * Finds a panel on the HUD by name, giving null as soon as the manager, HUD, object or component
 * is absent.
 */
#include "game/ui/UIPanel.h"

#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

UIPanel* UIPanel::OnHud(std::string_view panelName) {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    engine::GameObject* panel = hud ? hud->Panel(panelName) : nullptr;
    return panel ? panel->GetComponent<UIPanel>() : nullptr;
}
