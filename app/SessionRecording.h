#pragma once
// The game's side of recording and replaying a session (the tape is the engine's,
// engine/replay/SessionTape.h): what a recording notes of this game at its start and
// after each frame, and how a replay takes the run's settings back from it.

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "engine/replay/Recording.h"

class GameScriptHost;

namespace SessionRecording {

constexpr const char* AutopilotFileName = "autopilot.recording";
constexpr const char* SdkSettingsText = "sdk";  // the recorded text of the SDK settings file
constexpr const char* SdkSettingsPath = "Settings/sdk.json";

// The build this binary is: its commit, build type and compiler.
std::string BuildVersion();

// The start of a recording of this run: the build, the seed, the wall clock, the settings
// that shape the session (with the game screen's size as it came out: a window on a small
// display is smaller than asked), the SDK settings text and every stored record as it is now.
engine::replay::RecordingStart StartOf(const CommandLine& options, uint64_t seed, int screenWidth,
                                       int screenHeight);

// Replaying: the recorded settings over `options` (what the replay itself asks stays: the
// display, the files it writes, where it stops). False with `error` for a recording this
// binary cannot play.
bool TakeRecordedSettings(const engine::replay::RecordingStart& start, CommandLine& options,
                          bool& recordedHeadless, std::string& error);
// Replaying: local times as the recorded session had them, when this machine's zone is
// another (a fixed offset: the recorded zone's at the session's start).
void UseRecordedZone(const engine::replay::RecordingStart& start);
// Replaying: the stored records of the recording into the (empty) store just opened.
bool RestoreRecords(const engine::replay::RecordingStart& start, std::string& error);

// Gives the tape the game's fingerprint and state, and carries out recorded commands on
// `host` when a recording plays.
void Connect(GameScriptHost& host);

// A fingerprint of the running game: the clock, the random numbers drawn, the keys and
// touches read, the boat's pose, the money and gems, the step and the popup.
uint64_t Fingerprint();

}  // namespace SessionRecording
