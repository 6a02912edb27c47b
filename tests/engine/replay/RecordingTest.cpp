// The recording file: what is written reads back the same, texts of any bytes survive, a
// file cut off anywhere (a killed run) reads up to its last finished frame, and a broken
// line is an error naming it.

#include "engine/replay/Recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace engine::replay;
namespace fs = std::filesystem;

namespace {

// The values are picked to be awkward for a line-based file: spaces in the build name, line
// breaks, quotes and a percent sign in the text, signs such as + / = in a preference, and a
// preference whose value is empty but whose key must still come back.
RecordingStart SomeStart() {
    RecordingStart start;
    start.build = "abc123 Release GNU 12";
    start.seed = 42;
    start.wallSeconds = 1767225600;
    start.options = {{"headless", "1"}, {"size", "720x1280"}};
    start.texts = {{"sdk", "{\n  \"seed\": 3,\n  \"name\": \"a b%c\"\n}\n"}};
    start.prefs = {{"UserData", "q1w2e3+/=="}, {"Empty", ""}};
    return start;
}

// Four frames that between them use the event kinds tested here, a step that repeats and then
// changes, checks on two frames and none on the others, and a wall clock that stands still and
// then runs backwards. The tests compare against a new call of this function, so it must return
// the same frames every time.
std::vector<RecordedFrame> SomeFrames() {
    using Kind = RecordedEvent::Kind;
    std::vector<RecordedFrame> frames(4);
    frames[0].step = 1.0f / 60.0f;
    frames[0].wallSeconds = 1767225600;
    frames[0].fingerprint = 0x1a2b;
    frames[0].events = {{Kind::Finger, 0, 0, true, {360.5f, 640.25f}, ""},
                        {Kind::Key, 0, 0, true, {0.0f, 0.0f}, "W"},
                        {Kind::Command, 0, 0, false, {0.0f, 0.0f}, "stick 0 -1 1"}};
    frames[1].step = 1.0f / 60.0f;
    frames[1].wallSeconds = 1767225601;
    frames[1].fingerprint = 0xffff;
    frames[1].events = {{Kind::Answer, 0, 0, false, {0.0f, 0.0f}, "Rewarded load failed (204)"},
                        {Kind::ReleaseAll, 0, 0, false, {0.0f, 0.0f}, ""},
                        {Kind::Window, 0, 0, false, {0.0f, 0.0f}, "paused:focus lost"}};
    // The hash fills 64 bits and begins with a zero digit, so a reader that narrows the number or
    // a writer that loses its place would show up in the comparison.
    frames[1].check = StateCheck{1.0f, 0x0123456789abcdefull, {{"Money", 7}, {"player", 9}}};
    frames[2].step = 0.0171234f;
    // A step with no short exact binary form. Frames are compared with exact equality, so the
    // written digits must be enough to rebuild the same float.
    frames[2].wallSeconds = 1767225601;
    frames[2].events = {{Kind::ScreenSize, 540, 960, false, {0.0f, 0.0f}, ""}};
    frames[3].step = 0.0171234f;
    frames[3].wallSeconds = 1767225590;  // the clock set back
    frames[3].check = StateCheck{2.0f, 5, {{"Money", 8}, {"player", 9}}};
    return frames;
}

// Returns the bytes of the file as they stand at that moment. With close false they are read while
// the writer is still open, before its destructor can run, which gives the text of a run that was
// killed. The file stays on disk for the caller to read or remove.
std::string WriteSome(const fs::path& path, bool close) {
    RecordingWriter writer;
    std::string error;
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used in
    // a function that returns a string.
    EXPECT_TRUE(writer.Open(path, SomeStart(), error)) << error;
    for (const RecordedFrame& frame : SomeFrames()) writer.WriteFrame(frame);
    // The count matches the four frames of SomeFrames and must change with them: an end line with
    // another count is a broken file, as the last case of the broken-line test shows.
    if (close) writer.Close(4);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("reel_recording_" + std::to_string(::getpid()) + "_" + name);
}

void ExpectSameFrame(const RecordedFrame& read, const RecordedFrame& written) {
    EXPECT_EQ(read.step, written.step);
    EXPECT_EQ(read.wallSeconds, written.wallSeconds);
    EXPECT_EQ(read.fingerprint, written.fingerprint);
    EXPECT_EQ(read.events, written.events);
    // Stops the comparison when just one side has a check, since the lines below read through
    // both. It leaves this helper alone; the calling test goes on with its next frame.
    ASSERT_EQ(read.check.has_value(), written.check.has_value());
    if (read.check) {
        EXPECT_EQ(read.check->gameTime, written.check->gameTime);
        EXPECT_EQ(read.check->hash, written.check->hash);
        EXPECT_EQ(read.check->members, written.check->members);
    }
}

}  // namespace

TEST(Recording, WhatIsWrittenReadsBackTheSameStartFramesAndChecks) {
    fs::path path = Scratch("roundtrip");
    WriteSome(path, true);
    Recording read;
    std::string error;
    ASSERT_TRUE(ReadRecording(path, read, error)) << error;
    EXPECT_TRUE(read.complete);
    RecordingStart start = SomeStart();
    EXPECT_EQ(read.start.build, start.build);
    EXPECT_EQ(read.start.seed, start.seed);
    EXPECT_EQ(read.start.wallSeconds, start.wallSeconds);
    EXPECT_EQ(read.start.options, start.options);
    EXPECT_EQ(read.start.texts, start.texts);
    EXPECT_EQ(read.start.prefs, start.prefs);
    std::vector<RecordedFrame> frames = SomeFrames();
    ASSERT_EQ(read.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ExpectSameFrame(read.frames[i], frames[i]);
    }
    fs::remove(path);
}

// An escaped text must hold no space or line break, because those separate the fields and lines of
// the file. The text "%41" has to come back as its three characters and not as the letter A, so
// the percent sign itself needs escaping.
TEST(Recording, EveryTextSurvivesTheEscapingWhateverItsBytes) {
    for (const std::string& text :
         {std::string(), std::string("%"), std::string("a b\tc\nd"), std::string("%41"),
          std::string("\x01\x7f\xff", 3), std::string("plain")}) {
        std::string escaped = EscapeText(text);
        EXPECT_EQ(escaped.find_first_of(" \t\n\r"), std::string::npos) << escaped;
        EXPECT_EQ(UnescapeText(escaped), text) << escaped;
    }
    // A code cut short, one that is not hexadecimal and a bare percent sign at the end are refused
    // instead of being passed through as plain text.
    for (const char* broken : {"%4", "%zz", "abc%"}) EXPECT_FALSE(UnescapeText(broken)) << broken;
}

TEST(Recording, AFileCutOffAnywhereReadsUpToItsLastFinishedFrame) {
    fs::path path = Scratch("cut");
    const std::string full = WriteSome(path, false);  // a run killed before its end
    fs::remove(path);
    // The 6 is the length of "begin\n", so the first cut falls right after the start section and
    // keeps no frame at all. Cuts inside the start section are not tried here.
    const size_t begin = full.find("begin\n") + 6;
    for (size_t cut = begin; cut <= full.size(); ++cut) {
        const std::string kept = full.substr(0, cut);
        // The frames finished before the cut: each ends with its frame line.
        size_t finished = 0;
        // Everything after the last line break is dropped, so a half-written frame line does not
        // count. Event lines come before the frame line that closes them; a cut between the two
        // loses those events, and the frame with them.
        std::istringstream lines(kept.substr(0, kept.rfind('\n') + 1));
        for (std::string line; std::getline(lines, line);) finished += line.rfind("f ", 0) == 0 ? 1 : 0;
        Recording read;
        std::string error;
        ASSERT_TRUE(ParseRecording(kept, read, error)) << "cut at " << cut << ": " << error;
        EXPECT_FALSE(read.complete);
        ASSERT_EQ(read.frames.size(), finished) << "cut at " << cut;
        // Only the fingerprint is compared: a frame's check is written after its frame line, so a
        // cut between the two leaves a finished frame without its check.
        for (size_t i = 0; i < finished; ++i)
            EXPECT_EQ(read.frames[i].fingerprint, SomeFrames()[i].fingerprint);
    }
}

TEST(Recording, ABrokenLineIsAnErrorNamingIt) {
    fs::path path = Scratch("broken");
    const std::string good = WriteSome(path, true);
    fs::remove(path);
    const size_t begin = good.find("begin\n") + 6;
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    // Lines are numbered from 1, so the line after the start section is the number of line breaks
    // up to there plus one. It is counted from the written text, and SomeStart can gain entries
    // without changing the cases below.
    const int firstFrameLine = static_cast<int>(std::count(good.begin(), good.begin() + begin, '\n')) + 1;
    const std::vector<Case> cases = {
        {"another file", "hello\n", 1},
        {"an unknown start line", "reelharbor-recording 1\nsize 3\nbegin\n", 2},
        {"a seed that is no number", "reelharbor-recording 1\nseed x\nbegin\n", 2},
        {"no begin", "reelharbor-recording 1\nseed 3\n", 2},
        {"an unknown record", good.substr(0, begin) + "z 1 2\n", firstFrameLine},
        {"a finger without its place", good.substr(0, begin) + "t 0 1 5\n", firstFrameLine},
        {"a short fingerprint", good.substr(0, begin) + "f 1a d0.5\n", firstFrameLine},
        {"a first frame without its step", good.substr(0, begin) + "f 001a\n", firstFrameLine},
        {"a state line before any frame", good.substr(0, begin) + "h 1 00ff\n", firstFrameLine},
        {"an end that miscounts", good.substr(0, begin) + "f 001a d0.5\nend 2\n", firstFrameLine + 1},
    };
    for (const Case& c : cases) {
        Recording read;
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, read, error)) << c.what;
        // The error must begin with the line number and a colon. For the wrong seed that is "2: ";
        // matching at position 0 keeps a message starting "12: " from passing.
        EXPECT_EQ(error.rfind(std::to_string(c.line) + ": ", 0), 0u) << c.what << ": " << error;
    }
}
