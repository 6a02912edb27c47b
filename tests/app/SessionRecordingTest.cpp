// The game's side of a recording: a replay takes the recorded settings back with the
// command line's own checks, and keeps the recorded session's local time zone.

#include "app/SessionRecording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The settings as a recording would hold them. The seed and the size are passed to StartOf
// separately from the options.
engine::replay::RecordingStart RecordedStart() {
    CommandLine options;
    options.headless = true;
    options.frameSeconds = 0.05f;
    options.width = 360;
    options.height = 640;
    options.bot = true;
    options.botAcceptGolden = true;
    options.botAds = BotAds::Sometimes;
    options.seed = 9;
    engine::replay::RecordingStart start =
        SessionRecording::StartOf(options, 9, options.width, options.height);
    start.wallSeconds = 1767225600;  // 2026-01-01 00:00:00 UTC
    return start;
}

// A name that is not among the recorded options changes nothing, and the refusal expected by the
// caller would then not come.
void SetOption(engine::replay::RecordingStart& start, const std::string& name, const std::string& value) {
    for (auto& [key, text] : start.options)
        if (key == name) text = value;
}

// TZ for the length of a test, put back after.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The value is copied before setenv runs, because the pointer from getenv may not outlive
        // a change to the variable.
        if (const char* now = std::getenv("TZ")) before = now;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (before)
            setenv("TZ", before->c_str(), 1);
        else
            unsetenv("TZ");
        // localtime_r need not look at TZ again by itself, so tzset follows each change.
        tzset();
    }

private:
    // Empty means TZ was not set at all, which differs from a TZ set to empty text, so the
    // destructor unsets it.
    std::optional<std::string> before;
};

long LocalHourAt(int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local.tm_hour;
}

}  // namespace

TEST(SessionRecording, AReplayTakesBackTheRecordedSettings) {
    CommandLine options;  // what the replay's own command line said: nothing of the session
    bool headless = false;
    std::string error;
    ASSERT_TRUE(SessionRecording::TakeRecordedSettings(RecordedStart(), options, headless, error)) << error;
    EXPECT_TRUE(headless);
    // Compared exactly: the recorded options are text, and 0.05f must survive the way there and
    // back unchanged.
    EXPECT_EQ(options.frameSeconds, 0.05f);
    EXPECT_EQ(options.width, 360);
    EXPECT_EQ(options.height, 640);
    EXPECT_TRUE(options.bot);
    EXPECT_TRUE(options.botAcceptGolden);
    EXPECT_EQ(options.botAds, BotAds::Sometimes);
    EXPECT_EQ(options.seed, 9u);
    // The bot's seed was not set in RecordedStart; it comes back as the 9 handed to StartOf.
    EXPECT_EQ(options.botSeed, 9u);
}

TEST(SessionRecording, RecordedSettingsOutsideTheirRangesAreRefusedByName) {
    struct Case {
        const char* option;
        const char* value;
        const char* named;
    };
    // One option is spoiled at a time in an otherwise good recording, so the refusal can only come
    // from it. A bad bot-seed is reported as --seed.
    for (const Case& c : {Case{"frame-seconds", "3", "--frame-seconds"}, Case{"size", "9x9", "--size"},
                          Case{"bot-ads", "often", "--bot-ads"}, Case{"bot-seed", "-1", "--seed"}}) {
        engine::replay::RecordingStart start = RecordedStart();
        SetOption(start, c.option, c.value);
        CommandLine options;
        bool headless = false;
        std::string error;
        EXPECT_FALSE(SessionRecording::TakeRecordedSettings(start, options, headless, error)) << c.option;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// POSIX zone text counts westward, so "JST-9" is nine hours ahead of UTC: the recorded moment is
// hour 0 in UTC and hour 9 there.
TEST(SessionRecording, AReplayElsewhereKeepsTheRecordedZonesLocalTime) {
    engine::replay::RecordingStart start;
    {
        ZoneGuard east("JST-9");
        start = RecordedStart();
    }
    // The first guard has ended by now, so the recorded zone can only come from start. This guard
    // also restores TZ after UseRecordedZone.
    ZoneGuard greenwich("UTC0");
    ASSERT_EQ(LocalHourAt(start.wallSeconds), 0);
    SessionRecording::UseRecordedZone(start);
    EXPECT_EQ(LocalHourAt(start.wallSeconds), 9);
}
