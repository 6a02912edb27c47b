// The autopilot plays two hours of game time on three seeds in the real binary, headless,
// and its watchdog never has to stop a run. Frames of 0.1 s keep it quick (the physics
// step is the game's own); this program has a longer timeout than the others. It plays as
// most players do, watching some of the rewarded ads: the upgrade levels priced in ads are
// the way past level 3, and without them the rods stay too weak for the fish of stage 13.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/support/E2eSupport.h"

using namespace e2e;
using json = nlohmann::json;

namespace {
constexpr int kWatchdogExit = 6;
}  // namespace

class BotRunTest : public ::testing::TestWithParam<int> {};

TEST_P(BotRunTest, PlaysTwoHoursOfGameTimeWithoutTheWatchdogStoppingIt) {
    const int seed = GetParam();
    const fs::path dir = ScratchDir("reel_bot_two_hours_", std::to_string(seed));
    RunResult run = RunProgram(
        "reelharbor",
        HeadlessArgs(dir, REEL_SOURCE_DIR "/assets",
                     "--bot --bot-ads sometimes --frame-seconds 0.1 --seed " + std::to_string(seed) +
                         " --seconds 7200 --dump-state '" + (dir / "dump.json").string() + "'"),
        dir);
    std::string log = ReadFile(dir / "save" / "log.txt");
    EXPECT_NE(run.exitCode, kWatchdogExit) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
    EXPECT_FALSE(fs::exists(dir / "save" / "watchdog-state.json"));
    // It played: several stages on, with upgrades bought and fish kept in the aquarium.
    json state = json::parse(ReadFile(dir / "dump.json"));
    EXPECT_GE(state["CurrentStageNo_Real"].get<int>(), 4) << state.dump();
    int levels = 0;
    for (const auto& [name, level] : state["stores"]["upgrades"].items()) levels += level.get<int>();
    EXPECT_GE(levels, 10) << state.dump();
    EXPECT_GT(state["economy"]["earned"]["Aquarium"].get<long long>(), 0) << state.dump();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(ThreeSeeds, BotRunTest, ::testing::Values(1, 2, 3));
