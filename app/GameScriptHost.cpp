#include "app/GameScriptHost.h"

#include "game/core/Enums.h"

bool GameScriptHost::HoldStick(engine::Vector2, bool, std::string& error) {
    error = "stick: the on-screen joystick is not available yet";
    return false;
}

bool GameScriptHost::FindElement(const std::string& name, engine::Vector2&, std::string& error) {
    error = "tap " + name + ": tapping UI elements by name is not available yet";
    return false;
}

bool GameScriptHost::Teleport(float, float, std::string& error) {
    error = "teleport: the player boat is not available yet";
    return false;
}

bool GameScriptHost::OpenPopup(const std::string& popupTypeName, std::string& error) {
    if (!TryParseEnum<PopupType>(popupTypeName)) {
        error = "popup: '" + popupTypeName + "' is not a popup type";
        return false;
    }
    error = "popup: popups are not available yet";
    return false;
}

bool GameScriptHost::Screenshot(const std::string& path, std::string& error) {
    return engine.SaveScreenshot(path, &error);
}

bool GameScriptHost::EnableBot(std::string& error) {
    error = "--bot: the autopilot is not available yet";
    return false;
}
