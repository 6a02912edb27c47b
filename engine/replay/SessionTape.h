#pragma once
// Records a session as it is played, or plays a recorded one back (Recording.h holds the
// file). Off unless the app starts one; then the engine's frame loop, input and SDK
// stand-ins report to it:
//
//   recording  every change of the input device (fingers, keys, the screen's size), the
//              window's changes, the app's commands (the script's stick and test hooks)
//              and the SDK's answers go into the frame they happen in; after each frame
//              its real time step, the wall clock and a fingerprint of the state, and
//              every second of game time a hash of the state, member by member.
//   replaying  each frame takes its time step, wall clock and inputs from the recording;
//              the live device changes nothing (the player's own input is ignored). After
//              each frame the fingerprint, the SDK's answers and the state hash are held
//              against the recording; the first frame that differs is kept, and the replay
//              stops at the next state hash (or the recording's end), which names what
//              differs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/replay/Recording.h"

namespace engine::replay {

class SessionTape {
public:
    using Members = std::vector<std::pair<std::string, std::string>>;  // name, text

    // ---- Starting and stopping.
    static bool StartRecording(const std::filesystem::path& path, const RecordingStart& start,
                               std::string& error);
    static void StartReplay(Recording recording);
    // Recording: writes the end line and closes the file. Replaying: forgets the recording.
    static void Stop();
    static bool IsRecording();
    static bool IsReplaying();
    // What the file of the recording in progress is; empty when none.
    static std::filesystem::path RecordingPath();
    static bool IsRecordingGood();  // false once a write to the file failed

    // ---- What the app supplies.
    // A number that changes with the state, taken after every frame (cheap: every frame).
    static void SetFingerprint(std::function<uint64_t()> fingerprint);
    // The state as named texts, hashed every second of game time.
    static void SetStateMembers(std::function<Members()> members);
    // Replaying: carries out an app command of the recording.
    static void SetCommandHandler(std::function<void(const std::string& words)> handler);
    // Replaying: the recorded game screen size (the engine resizes what it can).
    static void SetScreenSizeHandler(std::function<void(int width, int height)> handler);

    // ---- Notes (recording; ignored otherwise, except the answers, checked on replay).
    static void NoteFinger(int fingerId, bool down, const Vector2& position);
    static void NoteKey(const std::string& keyName, bool down);
    static void NoteReleaseAll();
    static void NoteScreenSize(int width, int height);
    static void NoteWindow(const std::string& change);
    static void NoteCommand(const std::string& words);
    static void NoteAnswer(const std::string& answer);
    // True while the tape itself feeds the input device (replaying); the live device is
    // ignored the rest of the time a replay runs.
    static bool IsFeedingInput();

    // ---- The frame loop.
    // Replaying: the next recorded frame starts: its wall clock is set and its inputs are
    // applied; `step` is its real time step. False when the recording has no more frames.
    static bool BeginReplayFrame(float& step);
    // After the frame: recording writes it; replaying checks it.
    static void EndFrame(float step);

    // ---- How a replay went.
    static int64_t FramesDone();      // frames recorded, or frames played back
    static int64_t FramesRecorded();  // replaying: the frames the recording holds
    static bool IsRecordingComplete();
    // The first difference, in words ("frame 1234 (game time 20.57 s): ..."); empty while
    // the replay agrees with the recording.
    static std::optional<std::string> Difference();
    // Replaying: a difference was found and the replay has seen enough to name it.
    static bool IsDifferenceSettled();
    static int64_t DifferenceFrame();  // -1 while there is none

    // Hashes as the recording writes them.
    static uint64_t Hash(const std::string& text);
};

}  // namespace engine::replay
