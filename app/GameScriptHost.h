#pragma once
// Carries out script commands against the running game.

#include <cstdint>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/BotWatchdog.h"
#include "app/Script.h"
#include "engine/runtime/Engine.h"

class GameScriptHost : public ScriptHost {
public:
    explicit GameScriptHost(engine::Engine& engine) : engine(engine) {}

    bool HoldStick(engine::Vector2 direction, bool held, std::string& error) override;
    bool FindElement(const std::string& name, engine::Vector2& screenCenter, std::string& error) override;
    bool Teleport(float x, float z, std::string& error) override;
    bool IsOnStage(float x, float z) const override;
    bool OpenPopup(const std::string& popupTypeName, std::string& error) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    void Quit() override { engine.RequestQuit(); }

    struct BotSettings {
        bool acceptGolden = false;
        BotAds ads = BotAds::Never;
        uint64_t seed = 1;              // of the ad policy's coin
        std::filesystem::path saveDir;  // where the watchdog leaves its dump and screenshot
    };
    bool EnableBot(const BotSettings& settings, std::string& error);
    // Per frame, before the frame runs: the autopilot's stick, when it is on, and its watchdog.
    void BeforeFrame();
    // The watchdog ended the run (its files are next to the save).
    bool IsStoppedByWatchdog() const { return watchdog.HasTripped(); }
    static constexpr const char* WatchdogDumpName = "watchdog-state.json";
    static constexpr const char* WatchdogScreenshotName = "watchdog.png";

private:
    void StopForWatchdog();

    engine::Engine& engine;
    Autopilot autopilot;
    BotWatchdog watchdog;
    std::filesystem::path botSaveDir;
    bool botEnabled = false;
};
