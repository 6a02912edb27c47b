/*
 * Carries out script commands on the running game and drives the autopilot under its watchdog.
 * Commands that act on the game directly (stick, teleport, popup) check that their target exists,
 * act, and then note themselves on the session tape; a refused command returns false with an error
 * and leaves no note. EnableBot must succeed before BeforeFrame does anything. From then on each
 * frame steps the autopilot and checks for progress, until the watchdog trips and the run is asked
 * to end.
 */
#include "app/GameScriptHost.h"

#include <fstream>
#include <optional>

#include "app/NamedElement.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/replay/Recording.h"
#include "engine/replay/SessionTape.h"
#include "game/core/Enums.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStateDump.h"
#include "game/sea/PlayerController.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"

namespace {
// Null comes with `error` already filled in, so callers can simply return false.
UIManager* LoadedUI(std::string& error) {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    if (!ui) error = "the UI is not built";
    return ui;
}
}  // namespace

// The note ends in 1 while the stick is held and in 0 when it is let go, so the release is on the
// tape as well as the direction.
bool GameScriptHost::HoldStick(engine::Vector2 direction, bool held, std::string& error) {
    UIManager* ui = LoadedUI(error);
    if (!ui) return false;
    UIJoystick* joystick = ui->Joystick();
    if (!joystick) {
        error = "stick: the game has no joystick";
        return false;
    }
    joystick->SetScriptedDirection(direction, held);
    engine::replay::SessionTape::NoteCommand("stick " + engine::replay::FloatText(direction.x) + " " +
                                             engine::replay::FloatText(direction.y) + (held ? " 1" : " 0"));
    return true;
}

// Only looks up the position and notes nothing on the tape, since it changes nothing in the game.
// screenCenter keeps its old value when the name is not found.
bool GameScriptHost::FindElement(const std::string& name, engine::Vector2& screenCenter, std::string& error) {
    std::optional<engine::Vector2> centre = NamedElement::ScreenCentre(engine.scene(), name);
    if (!centre) {
        error = "tap: no active UI element named '" + name + "'";
        return false;
    }
    screenCenter = *centre;
    return true;
}

bool GameScriptHost::Teleport(float x, float z, std::string& error) {
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    if (!player || !player->CurBoat()) {
        error = "teleport: there is no player boat yet";
        return false;
    }
    // Tested before the boat moves, so a refused target leaves it where it was. Without a
    // GameManager there is no stage to test against and the target is let through, the same answer
    // IsOnStage gives.
    if (GameManager::IsInstance() && !GameManager::instance()->IsInsideStage(engine::Vector3(x, 0.0f, z))) {
        error = "teleport: (" + std::to_string(x) + ", " + std::to_string(z) + ") is off the stage";
        return false;
    }
    player->Teleport(x, z);
    engine::replay::SessionTape::NoteCommand("teleport " + engine::replay::FloatText(x) + " " +
                                             engine::replay::FloatText(z));
    return true;
}

bool GameScriptHost::IsOnStage(float x, float z) const {
    // Before the stage is built every place may still be on it.
    return !GameManager::IsInstance() || GameManager::instance()->IsInsideStage(engine::Vector3(x, 0.0f, z));
}

// The name is checked before the UI, so a misspelt type is reported as such even while the UI is
// not built.
bool GameScriptHost::OpenPopup(const std::string& popupTypeName, std::string& error) {
    auto type = TryParseEnum<PopupType>(popupTypeName);
    if (!type) {
        error = "popup: '" + popupTypeName + "' is not a popup type";
        return false;
    }
    UIManager* ui = LoadedUI(error);
    if (!ui) return false;
    ui->SetPopup(*type);
    engine::replay::SessionTape::NoteCommand("popup " + popupTypeName);
    return true;
}

bool GameScriptHost::Screenshot(const std::string& path, std::string& error) {
    return engine.SaveScreenshot(path, &error);
}

// Nothing is set unless the folder exists, because the watchdog's files go there at a moment when
// the run is already failing. The error_code overload reports a file system error as "not a
// directory" instead of throwing.
bool GameScriptHost::EnableBot(const BotSettings& settings, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(settings.saveDir, ec)) {
        error = "the autopilot needs the save folder \"" + settings.saveDir.string() + "\" for its watchdog";
        return false;
    }
    autopilot.SetAcceptGoldenStages(settings.acceptGolden);
    autopilot.SetAdAnswer(settings.ads, settings.seed);
    botSaveDir = settings.saveDir;
    botEnabled = true;
    return true;
}

// The autopilot moves first, so the watchdog judges the state after this frame's decision. Before
// the game has loaded Read gives nothing, and the watchdog's clock does not start. After a trip
// both stand still for any frames that remain before the quit takes effect.
void GameScriptHost::BeforeFrame() {
    if (!botEnabled || watchdog.HasTripped()) return;
    autopilot.Step();
    if (std::optional<BotWatchdog::Progress> progress = BotWatchdog::Read();
        progress && watchdog.Check(*progress, engine::Time::time()))
        StopForWatchdog();
}

// Runs at most once, as BeforeFrame returns early after a trip. The log line and the state dump
// come before the screenshot, the step whose failure is reported, so they are there even without a
// picture.
void GameScriptHost::StopForWatchdog() {
    engine::Log::Error("Autopilot watchdog: no progress for 120 s of game time (" + watchdog.Reason() +
                       "; last decision: " + autopilot.LastDecision() + "); stopping the run");
    const std::filesystem::path dump = botSaveDir / WatchdogDumpName,
                                picture = botSaveDir / WatchdogScreenshotName;
    std::ofstream(dump) << GameStateDump::Build() << "\n";
    engine::Log::Info("Autopilot watchdog: state written to " + dump.string());
    if (engine::replay::SessionTape::IsRecording())
        engine::Log::Info("Autopilot watchdog: the run's recording is " +
                          engine::replay::SessionTape::RecordingPath().string());
    std::string error;
    if (engine.SaveScreenshot(picture.string(), &error))
        engine::Log::Info("Autopilot watchdog: screenshot written to " + picture.string());
    else
        engine::Log::Error("Autopilot watchdog: no screenshot: " + error);
    // Requested last, after the evidence is written, and also when the screenshot failed.
    engine.RequestQuit();
}
