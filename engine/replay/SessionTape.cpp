// The session tape. Sections: state, starting and stopping, notes, the frame loop, checks.

#include "engine/replay/SessionTape.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"

namespace engine::replay {
namespace {

// State ------------------------------------------------------------------------------

enum class Mode { Off, Record, Replay };

// The mode decides which half of this state is in use. The callbacks are shared by both modes, and
// neither starting nor stopping a session resets them, so the app can set them once.
struct TapeState {
    Mode mode = Mode::Off;
    std::function<uint64_t()> fingerprint;
    std::function<SessionTape::Members()> members;
    std::function<void(const std::string&)> commandHandler;
    std::function<void(int, int)> screenSizeHandler;
    // In a replay this is also the index of the next frame to play: BeginReplayFrame reads that
    // frame and EndFrame moves past it.
    int64_t frames = 0;  // recorded or played back

    // Recording.
    RecordingWriter writer;
    // The device as the recording last noted it: a note that changes nothing is left out
    // (a script presses a held key again every frame).
    std::map<int, std::pair<bool, Vector2>> fingers;
    std::map<std::string, bool> keys;
    // Filled by the notes between two EndFrame calls, so an event noted before the first EndFrame
    // belongs to frame 0.
    RecordedFrame current;  // what this frame has noted so far
    // The game time from which the next state hash is due.
    float nextCheck = 1.0f;

    // Replaying.
    Recording recording;
    bool feeding = false;
    std::vector<std::string> answers;  // the SDK's answers during the frame being played
    // Holds the first difference found; a later state hash adds its findings to this text instead
    // of replacing it.
    std::optional<std::string> difference;
    int64_t differenceFrame = -1;
    bool settled = false;
};

TapeState& State() {
    static TapeState state;  // the process's one session, as it has one input device and one clock
    return state;
}

// XORs the four 16-bit parts together so that every bit of the input counts: parts 1, 2, 3 and 4
// give 1^2^3^4 = 4. Different values can fold to the same result, which the full 64-bit state
// hashes help to catch. Recording and replay must fold alike.
uint16_t Fold(uint64_t value) {
    value ^= value >> 32;
    value ^= value >> 16;
    return static_cast<uint16_t>(value & 0xffff);
}

// Whole seconds: the fraction is dropped, so a frame at 100.9 s is recorded, and later replayed,
// as 100.
int64_t WallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
}

std::string TimeText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    return text;
}

// The total is hashed over "name=hash" lines in the order the callback gave them, while the map
// sorts by name. The same members in another order therefore change the total but no single entry,
// and EndFrame relies on this to report a difference of order.
StateCheck TakeCheck(const TapeState& s) {
    StateCheck check;
    check.gameTime = Time::time();
    std::string all;
    if (s.members)
        for (const auto& [name, text] : s.members()) {
            uint64_t hash = SessionTape::Hash(text);
            check.members[name] = hash;
            all += name + "=" + std::to_string(hash) + "\n";
        }
    check.hash = SessionTape::Hash(all);
    return check;
}

// Drops the event unless a recording is running, so a caller with no other work to do needs no
// mode check.
void NoteEvent(RecordedEvent event) {
    TapeState& s = State();
    if (s.mode == Mode::Record) s.current.events.push_back(std::move(event));
}

}  // namespace

uint64_t SessionTape::Hash(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a: stable across builds and machines
    // The bytes must be read as unsigned: a signed 0xE9 would be widened with ones and change the
    // upper bits too, giving hashes that depend on the platform's char. The multiplication wraps
    // modulo 2^64.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Starting and stopping --------------------------------------------------------------

bool SessionTape::StartRecording(const std::filesystem::path& path, const RecordingStart& start,
                                 std::string& error) {
    // Ends a running session first, so an open recording gets its end line before the writer is
    // used again. It also leaves the mode at Off if the open fails.
    Stop();
    TapeState& s = State();
    if (!s.writer.Open(path, start, error)) return false;
    s.mode = Mode::Record;
    s.current = RecordedFrame{};
    // Forgets the last session's device, or the first press in this recording could look like a
    // repeat and be left out.
    s.fingers.clear();
    s.keys.clear();
    s.frames = 0;
    s.nextCheck = 1.0f;
    return true;
}

void SessionTape::StartReplay(Recording recording) {
    // This has to come before the recording is stored, because Stop empties that field.
    Stop();
    TapeState& s = State();
    s.recording = std::move(recording);
    s.mode = Mode::Replay;
    s.frames = 0;
    s.difference.reset();
    s.differenceFrame = -1;
    s.settled = false;
}

// The difference, its frame and the frame count survive, so they can still be read after stopping.
// What is read from the recording itself does not: FramesRecorded becomes 0 and
// IsRecordingComplete false.
void SessionTape::Stop() {
    TapeState& s = State();
    if (s.mode == Mode::Record) s.writer.Close(s.frames);
    s.mode = Mode::Off;
    s.recording = Recording{};
}

bool SessionTape::IsRecording() {
    return State().mode == Mode::Record;
}
bool SessionTape::IsReplaying() {
    return State().mode == Mode::Replay;
}
std::filesystem::path SessionTape::RecordingPath() {
    return IsRecording() ? State().writer.Path() : std::filesystem::path();
}
bool SessionTape::IsRecordingGood() {
    return State().writer.IsGood();
}

void SessionTape::SetFingerprint(std::function<uint64_t()> fingerprint) {
    State().fingerprint = std::move(fingerprint);
}
void SessionTape::SetStateMembers(std::function<Members()> members) {
    State().members = std::move(members);
}
void SessionTape::SetCommandHandler(std::function<void(const std::string&)> handler) {
    State().commandHandler = std::move(handler);
}
void SessionTape::SetScreenSizeHandler(std::function<void(int, int)> handler) {
    State().screenSizeHandler = std::move(handler);
}

// Notes ------------------------------------------------------------------------------

void SessionTape::NoteFinger(int fingerId, bool down, const Vector2& position) {
    TapeState& s = State();
    if (s.mode != Mode::Record) return;
    auto it = s.fingers.find(fingerId);
    // A held finger noted again at (10, 20) is skipped, but at (11, 20) it is a move and is kept.
    // The first note of an unknown finger is always kept, even a release.
    if (it != s.fingers.end() && it->second.first == down && it->second.second == position) return;
    s.fingers[fingerId] = {down, position};
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Finger;
    e.id = fingerId;
    e.down = down;
    e.position = position;
    NoteEvent(std::move(e));
}

void SessionTape::NoteKey(const std::string& keyName, bool down) {
    TapeState& s = State();
    if (s.mode != Mode::Record) return;
    if (auto it = s.keys.find(keyName); it != s.keys.end() && it->second == down) return;
    s.keys[keyName] = down;
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Key;
    e.text = keyName;
    e.down = down;
    NoteEvent(std::move(e));
}

void SessionTape::NoteReleaseAll() {
    TapeState& s = State();
    if (s.mode != Mode::Record) return;
    // Marks everything as up so that the next press counts as a change. Without this, a key held
    // before the release and pressed again afterwards would pass for a repeat and be missing from
    // the replay.
    for (auto& [id, finger] : s.fingers) finger.first = false;
    for (auto& [name, down] : s.keys) down = false;
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::ReleaseAll;
    NoteEvent(std::move(e));
}

void SessionTape::NoteScreenSize(int width, int height) {
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::ScreenSize;
    e.id = width;
    e.height = height;
    NoteEvent(std::move(e));
}

void SessionTape::NoteWindow(const std::string& change) {
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Window;
    e.text = change;
    NoteEvent(std::move(e));
}

void SessionTape::NoteCommand(const std::string& words) {
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Command;
    e.text = words;
    NoteEvent(std::move(e));
}

void SessionTape::NoteAnswer(const std::string& answer) {
    TapeState& s = State();
    // A replay collects its own answers here for EndFrame to compare with the recorded ones.
    if (s.mode == Mode::Replay) {
        s.answers.push_back(answer);
        return;
    }
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Answer;
    e.text = answer;
    NoteEvent(std::move(e));
}

bool SessionTape::IsFeedingInput() {
    return State().feeding;
}

// The frame loop ---------------------------------------------------------------------

bool SessionTape::BeginReplayFrame(float& step) {
    TapeState& s = State();
    // Only EndFrame advances the frame index, so each successful call needs one EndFrame after it;
    // a second call before that would apply the same events again. When this returns false, `step`
    // is left untouched.
    if (s.mode != Mode::Replay || s.frames >= static_cast<int64_t>(s.recording.frames.size())) return false;
    const RecordedFrame& frame = s.recording.frames[static_cast<size_t>(s.frames)];
    // Set before the events are applied, so that handlers reading the clock see the recorded time.
    WallClock::Set(WallClock::TimePoint(std::chrono::seconds(frame.wallSeconds)));
    s.feeding = true;
    using Kind = RecordedEvent::Kind;
    for (const RecordedEvent& e : frame.events) {
        switch (e.kind) {
            case Kind::Finger:
                Input::SetFinger(e.id, e.down, e.position);
                break;
            case Kind::Key:
                // A key name that does not parse is skipped.
                if (Key key; Input::ParseKey(e.text, key)) Input::SetKey(key, e.down);
                break;
            case Kind::ReleaseAll:
                Input::ReleaseAll();
                break;
            case Kind::ScreenSize:
                if (s.screenSizeHandler) s.screenSizeHandler(e.id, e.height);
                break;
            case Kind::Window:
                Log::Info("Replay: the recorded window " + e.text);
                break;
            case Kind::Command:
                if (s.commandHandler) s.commandHandler(e.text);
                break;
            case Kind::Answer:
                break;  // checked after the frame
        }
    }
    s.feeding = false;
    step = frame.step;
    return true;
}

void SessionTape::EndFrame(float step) {
    TapeState& s = State();
    if (s.mode == Mode::Record) {
        s.current.step = step;
        s.current.wallSeconds = WallSeconds();
        // Without a callback the fingerprint is 0, both here and in the replay's check.
        s.current.fingerprint = s.fingerprint ? Fold(s.fingerprint()) : 0;
        if (Time::time() >= s.nextCheck) {
            s.current.check = TakeCheck(s);
            // The next check falls on the next whole second, and skipped seconds are not made up:
            // a check at 1.02 sets 2.0, and if the game time then jumps to 3.7 there is one check
            // and the next is due at 4.0.
            s.nextCheck = std::floor(Time::time()) + 1.0f;
        }
        s.writer.WriteFrame(s.current);
        s.current = RecordedFrame{};
        ++s.frames;
        return;
    }
    if (s.mode != Mode::Replay || s.frames >= static_cast<int64_t>(s.recording.frames.size())) return;
    const RecordedFrame& frame = s.recording.frames[static_cast<size_t>(s.frames)];
    // `index` keeps this frame's zero-based number for the messages, while `frames` already counts
    // it as played, which the end test at the bottom needs.
    const int64_t index = s.frames++;
    // Keeps the first difference and ignores later ones, so the order of the checks below decides
    // which is reported when several fail in one frame.
    auto differ = [&](const std::string& what) {
        if (s.difference) return;
        s.differenceFrame = index;
        s.difference =
            "frame " + std::to_string(index) + " (game time " + TimeText(Time::time()) + " s): " + what;
    };

    // The fingerprint: the state right after this frame.
    uint16_t fingerprint = s.fingerprint ? Fold(s.fingerprint()) : 0;
    if (fingerprint != frame.fingerprint) differ("the state after the frame is not the recorded one");

    // The SDK's answers, in their order.
    std::vector<std::string> recorded;
    for (const RecordedEvent& e : frame.events)
        if (e.kind == RecordedEvent::Kind::Answer) recorded.push_back(e.text);
    if (recorded != s.answers) {
        std::string got = s.answers.empty() ? "nothing" : "\"" + s.answers.front() + "\"";
        std::string want = recorded.empty() ? "nothing" : "\"" + recorded.front() + "\"";
        // Looks for the first position where both lists have an answer and they disagree, and
        // quotes that pair. If one list is empty the loop does not run and "nothing" stands
        // against the other's first answer.
        for (size_t i = 0; i < std::min(recorded.size(), s.answers.size()); ++i)
            if (recorded[i] != s.answers[i]) {
                got = "\"" + s.answers[i] + "\"";
                want = "\"" + recorded[i] + "\"";
                break;
            }
        differ("the SDK answered " + got + " where the recording has " + want);
    }
    s.answers.clear();  // the next frame's answers start here (the app may ask before the frame begins)

    // The state hash, member by member.
    if (frame.check) {
        // Taken whenever the recorded frame carries a check, not by the replay's own game time, so
        // both hashes describe the same frame even if the times have drifted apart.
        StateCheck check = TakeCheck(s);
        std::string members;
        auto add = [&](const std::string& name) { members += (members.empty() ? "" : ", ") + name; };
        // The first pass finds recorded members that are missing or changed, the second those the
        // recording lacks. No name can be added by both.
        for (const auto& [name, hash] : frame.check->members) {
            auto it = check.members.find(name);
            if (it == check.members.end() || it->second != hash) add(name);
        }
        for (const auto& [name, hash] : check.members)
            if (!frame.check->members.count(name)) add(name);
        if (!members.empty() || check.hash != frame.check->hash) {
            // Does nothing if an earlier frame already differed, but either way `difference` is
            // set afterwards, so the text below can be appended to it.
            differ("the state differs from the recording");
            *s.difference += "; at the state hash of game time " + TimeText(frame.check->gameTime) +
                             " s (frame " + std::to_string(index) + ") these members differ: " +
                             (members.empty() ? std::string("(their order)") : members);
            s.settled = true;
        } else if (s.difference) {
            *s.difference +=
                "; the state hash of game time " + TimeText(frame.check->gameTime) + " s agrees again";
            s.settled = true;
        }
    }
    // After the last frame no further state hash can come, so a difference still waiting for one
    // is settled as it stands.
    if (s.difference && s.frames >= static_cast<int64_t>(s.recording.frames.size())) s.settled = true;
}

// How a replay went ------------------------------------------------------------------

int64_t SessionTape::FramesDone() {
    return State().frames;
}
int64_t SessionTape::FramesRecorded() {
    return static_cast<int64_t>(State().recording.frames.size());
}
bool SessionTape::IsRecordingComplete() {
    return State().recording.complete;
}
std::optional<std::string> SessionTape::Difference() {
    return State().difference;
}
bool SessionTape::IsDifferenceSettled() {
    return State().settled;
}
int64_t SessionTape::DifferenceFrame() {
    return State().differenceFrame;
}

}  // namespace engine::replay
