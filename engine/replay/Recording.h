#pragma once
// A recorded session as a file: what the game was given (its start and, frame by frame, the
// time step, the wall clock and every input) and what it noted on the way (a fingerprint of
// each frame, the SDK stand-ins' answers, a hash of the game state every second).
//
// The file is text, one record a line, written as the session goes: a run that is killed
// leaves every frame it finished. Layout:
//
//   reelharbor-recording 1
//   build <text>                 the build that recorded it
//   seed <n>                     the game's random seed
//   clock <seconds>              the wall clock at start (seconds since 1970)
//   option <name> <value>        how the app ran (headless, frame seconds, size, autopilot...)
//   text <name> <value>          a text the run read at start (the SDK settings file)
//   pref <key> <value>           each stored record as it was read at start
//   begin
//   ...events of a frame...      t finger down x y | k key down | r | s width height |
//                                e window-change | c command words | a sdk-answer
//   f <fp> [d<step>] [w<+s>]     ends a frame: its fingerprint (four hex digits), its real
//                                time step when it changed, the wall clock's move
//   h <time> <hash> <m>=<hash>.. the state hash noted after that frame, and the hashes of the
//                                state's members that changed since the last one
//   end <frames>
//
// Texts are escaped (%XX for '%', white space and control bytes) so that every record stays
// one line of words.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::replay {

struct RecordedEvent {
    enum class Kind {
        Finger,      // finger id, down, position (screen pixels)
        Key,         // key name, down
        ReleaseAll,  // every finger and key let go (the window lost the focus)
        ScreenSize,  // the game's screen in pixels
        Window,      // a window change, for the reader (focus, minimised...)
        Command,     // an app command (the script's stick, its test hooks)
        Answer,      // an SDK stand-in's answer, checked on replay
    };
    Kind kind = Kind::Command;
    int id = 0;  // finger id; width for ScreenSize
    int height = 0;
    bool down = false;
    Vector2 position{0.0f};
    std::string text;  // key name, window change, command words, answer
    bool operator==(const RecordedEvent&) const = default;
};

// The state hash noted after a frame, member by member.
struct StateCheck {
    float gameTime = 0;
    uint64_t hash = 0;
    std::map<std::string, uint64_t> members;  // every member's hash (the file holds the changes)
};

struct RecordedFrame {
    float step = 0;            // real seconds this frame advanced
    int64_t wallSeconds = 0;   // the wall clock's reading during the frame
    uint16_t fingerprint = 0;  // of the state after the frame
    std::vector<RecordedEvent> events;
    std::optional<StateCheck> check;
};

struct RecordingStart {
    std::string build;
    uint64_t seed = 0;
    int64_t wallSeconds = 0;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, std::string>> prefs;

    const std::string* Option(const std::string& name) const;
    const std::string* Text(const std::string& name) const;
};

struct Recording {
    RecordingStart start;
    std::vector<RecordedFrame> frames;
    bool complete = false;  // the end line was there (false: the run was cut short)
};

// Reads a whole recording; false with `error` naming the line that is wrong. A file that
// stops short (a killed run) reads up to its last finished frame and is not an error.
bool ReadRecording(const std::filesystem::path& path, Recording& out, std::string& error);
bool ParseRecording(const std::string& text, Recording& out, std::string& error);

// Writes a recording as it goes. Each finished frame reaches the file at once.
class RecordingWriter {
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    bool Open(const std::filesystem::path& path, const RecordingStart& start, std::string& error);
    void WriteFrame(const RecordedFrame& frame);
    void Close(int64_t frames);  // writes the end line
    bool IsOpen() const { return file != nullptr; }
    bool IsGood() const { return good; }
    const std::filesystem::path& Path() const { return path; }

private:
    void Flush();

    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::string buffer;
    bool good = true;
    std::optional<float> lastStep;
    int64_t lastWall = 0;
    std::map<std::string, uint64_t> lastMembers;
};

std::string EscapeText(const std::string& text);
std::optional<std::string> UnescapeText(const std::string& text);
// Shortest text that reads back to the same float.
std::string FloatText(float value);

}  // namespace engine::replay
