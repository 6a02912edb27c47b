#pragma once
// The game binary's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/BotAdPolicy.h"

struct CommandLine {
    bool headless = false;
    std::string saveDir;    // empty: the default data folder
    std::string assetsDir;  // empty: the installed assets folder
    std::optional<float> seconds;
    float frameSeconds = 1.0f / 60.0f;  // --frame-seconds: game time one headless frame advances
    std::optional<uint64_t> seed;
    std::string scriptFile;
    bool bot = false;
    bool botAcceptGolden = false;     // --bot-golden accept|decline (the autopilot declines by default)
    BotAds botAds = BotAds::Never;    // --bot-ads never|always|sometimes (watch = always, skip = never)
    bool botWatchAds = false;         // the autopilot watches some ads (any answer but never)
    std::optional<uint64_t> botSeed;  // the ad policy's seed when not the game's (a replay sets it)
    std::string economyCsvFile;       // --economy-csv FILE
    std::string dumpStateFile;
    std::string screenshotFile;
    std::string recordFile;  // --record FILE: write the session as it is played
    std::string replayFile;  // --replay FILE: play a recorded session back
    // --screenshot-at T FILE, --dump-state-at T FILE: at the first frame at or past T s of game time.
    std::optional<float> screenshotAt;
    std::string screenshotAtFile;
    std::optional<float> dumpStateAt;
    std::string dumpStateAtFile;
    int drawEvery = 0;  // --draw-every N: headless, draw every Nth frame off-screen (0: only captures)
    int width = 720;
    int height = 1280;
    bool help = false;
};

// Fills `out` from argv; false with `error` naming the offending option otherwise.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string CommandLineUsage();
// $XDG_DATA_HOME/reelharbor, else ~/.local/share/reelharbor.
std::string DefaultSaveDir();
