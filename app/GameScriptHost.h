#pragma once
// Carries out script commands against the running game.

#include "app/Autopilot.h"
#include "app/Script.h"
#include "engine/runtime/Engine.h"

class GameScriptHost : public ScriptHost {
public:
    explicit GameScriptHost(engine::Engine& engine) : engine(engine) {}

    bool HoldStick(engine::Vector2 direction, bool held, std::string& error) override;
    bool FindElement(const std::string& name, engine::Vector2& screenCenter, std::string& error) override;
    bool Teleport(float x, float z, std::string& error) override;
    bool OpenPopup(const std::string& popupTypeName, std::string& error) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    void Quit() override { engine.RequestQuit(); }

    bool EnableBot(std::string& error);
    void SetBotAcceptsGoldenStages(bool accept) { autopilot.SetAcceptGoldenStages(accept); }
    void SetBotWatchesAds(bool watch) { autopilot.SetWatchAds(watch); }
    // Per frame, before the frame runs: the autopilot's stick, when it is on.
    void BeforeFrame();

private:
    engine::Engine& engine;
    Autopilot autopilot;
    bool botEnabled = false;
};
