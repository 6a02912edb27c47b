#include "app/GameScriptHost.h"

#include "engine/ui/RectTransformUtility.h"
#include "game/core/Enums.h"
#include "game/sea/PlayerController.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"

namespace {
UIManager* LoadedUI(std::string& error) {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    if (!ui) error = "the UI is not built";
    return ui;
}
}  // namespace

bool GameScriptHost::HoldStick(engine::Vector2 direction, bool held, std::string& error) {
    UIManager* ui = LoadedUI(error);
    if (!ui) return false;
    UIJoystick* joystick = ui->Joystick();
    if (!joystick) {
        error = "stick: the game has no joystick";
        return false;
    }
    joystick->SetScriptedDirection(direction, held);
    return true;
}

bool GameScriptHost::FindElement(const std::string& name, engine::Vector2& screenCenter, std::string& error) {
    // The topmost active UI object of that name: later objects draw over earlier ones.
    engine::RectTransform* found = nullptr;
    for (engine::RectTransform* rect : engine.scene().FindObjectsOfType<engine::RectTransform>())
        if (rect->gameObject().name() == name) found = rect;
    if (!found) {
        error = "tap: no active UI element named '" + name + "'";
        return false;
    }
    screenCenter = engine::RectTransformUtility::ScreenRect(*found).center();
    return true;
}

bool GameScriptHost::Teleport(float x, float z, std::string& error) {
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    if (!player || !player->CurBoat()) {
        error = "teleport: there is no player boat yet";
        return false;
    }
    player->Teleport(x, z);
    return true;
}

bool GameScriptHost::OpenPopup(const std::string& popupTypeName, std::string& error) {
    auto type = TryParseEnum<PopupType>(popupTypeName);
    if (!type) {
        error = "popup: '" + popupTypeName + "' is not a popup type";
        return false;
    }
    UIManager* ui = LoadedUI(error);
    if (!ui) return false;
    ui->SetPopup(*type);
    return true;
}

bool GameScriptHost::Screenshot(const std::string& path, std::string& error) {
    return engine.SaveScreenshot(path, &error);
}

bool GameScriptHost::EnableBot(std::string&) {
    botEnabled = true;
    return true;
}

void GameScriptHost::BeforeFrame() {
    if (botEnabled) autopilot.Step();
}
