// The autopilot in the real binary, headless: a run that cannot progress is stopped by the
// watchdog with its own exit status, a state dump and a screenshot; and the economy table a
// run writes. (The two-hour runs are in long/.)

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>

#include "tests/support/E2eSupport.h"

using namespace e2e;
using json = nlohmann::json;

namespace {

constexpr int kWatchdogExit = 6;

fs::path ScratchDir(const std::string& name) {
    return e2e::ScratchDir("reel_bot_", name);
}

std::string BotArgs(const fs::path& dir, const std::string& assets, const std::string& extra) {
    return HeadlessArgs(dir, assets, "--bot " + extra);
}

// The economy table: its header and its rows by column name.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::map<std::string, double>> rows;
    bool Load(const fs::path& path) {
        std::vector<std::string> lines = Lines(ReadFile(path));
        if (lines.empty()) return false;
        auto split = [](const std::string& line) {
            std::vector<std::string> cells;
            std::stringstream in(line);
            for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
            return cells;
        };
        columns = split(lines[0]);
        for (size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> cells = split(lines[i]);
            if (cells.size() != columns.size()) return false;
            std::map<std::string, double> row;
            for (size_t c = 0; c < cells.size(); ++c) row[columns[c]] = std::stod(cells[c]);
            rows.push_back(row);
        }
        return true;
    }
    // Game time of the first row that passes `test`; -1 if none does.
    template <class Test>
    double FirstTime(Test test) const {
        for (const auto& row : rows)
            if (test(row)) return row.at("time_s");
        return -1.0;
    }
};

}  // namespace

TEST(BotWatchdog, AStuckRunStopsWithItsOwnStatusLeavingAStateDumpAndAScreenshot) {
    // Every fish of the first stage swims far outside its buoys: nothing to catch, nothing to sell.
    fs::path dir = ScratchDir("stuck");
    fs::path assets = dir / "assets";
    fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    json stage = json::parse(ReadFile(assets / "Stages" / "Stage_01.json"));
    for (json& zone : stage["zones"]) {
        zone["x"] = 400;
        zone["z"] = 400;
    }
    std::ofstream(assets / "Stages" / "Stage_01.json") << stage.dump(2);
    RunResult run = RunProgram("reelharbor", BotArgs(dir, assets.string(), "--seed 4 --seconds 900"), dir);
    EXPECT_EQ(run.exitCode, kWatchdogExit)
        << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    std::string log = ReadFile(dir / "save" / "log.txt");
    EXPECT_NE(log.find("Autopilot watchdog: no progress for 120 s of game time"), std::string::npos);
    // Stopped at the first stall, long before the 900 s were up.
    json state = json::parse(ReadFile(dir / "save" / "watchdog-state.json"));
    EXPECT_EQ(state["CurrentStageNo_Real"], 1);
    EXPECT_EQ(state["Money"], 0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load((dir / "save" / "watchdog.png").c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "the screenshot is a picture";
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    stbi_image_free(pixels);
    // The run's recording stays beside them and replays up to the same stop.
    const fs::path recording = dir / "save" / "autopilot.recording";
    EXPECT_NE(log.find("Autopilot watchdog: the run's recording is " + recording.string()),
              std::string::npos);
    RunResult replay = RunProgram(
        "reelharbor", "--headless --replay '" + recording.string() + "' --assets '" + assets.string() + "'",
        dir);
    EXPECT_EQ(replay.exitCode, 0) << replay.err.substr(replay.err.size() > 2000 ? replay.err.size() - 2000
                                                                                : 0);
    EXPECT_NE(replay.err.find("Autopilot watchdog: no progress for 120 s of game time"), std::string::npos);
    EXPECT_NE(replay.err.find("frames agree with the recording"), std::string::npos);
    fs::remove_all(dir);
}

TEST(EconomyTable, AFreshPlayerSellsInTheFirstMinuteAndBuysAnUpgradeRightAfter) {
    fs::path dir = ScratchDir("economy");
    fs::path table = dir / "economy.csv";
    RunResult run = RunProgram("reelharbor",
                               BotArgs(dir, REEL_SOURCE_DIR "/assets",
                                       "--seed 2 --seconds 300 --economy-csv '" + table.string() +
                                           "' --dump-state '" + (dir / "dump.json").string() + "'"),
                               dir);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    Table economy;
    ASSERT_TRUE(economy.Load(table));
    // Every source of money has its column, also those that earn nothing yet.
    for (const char* column : {"earned_Dock", "earned_MerchantShip", "earned_Aquarium", "earned_Missions",
                               "earned_Ads", "spent_Upgrades", "spent_Shop", "lv_RodCount", "aquarium_fish",
                               "aquarium_coins", "day", "money", "gems", "stage"})
        EXPECT_NE(std::find(economy.columns.begin(), economy.columns.end(), column), economy.columns.end())
            << column;
    // A row every 10 s of game time.
    ASSERT_GE(economy.rows.size(), 29u);
    for (size_t i = 1; i < economy.rows.size(); ++i)
        EXPECT_NEAR(economy.rows[i]["time_s"] - economy.rows[i - 1]["time_s"], 10.0, 0.1) << i;
    // The balance is what was earned minus what was spent, all of it noted by source.
    for (const auto& row : economy.rows) {
        double earned = 0, spent = 0;
        for (const auto& [name, value] : row) {
            if (name.rfind("earned_", 0) == 0) earned += value;
            if (name.rfind("spent_", 0) == 0) spent += value;
        }
        EXPECT_EQ(row.at("money"), earned - spent) << row.at("time_s");
        EXPECT_EQ(row.at("unnoted"), 0.0) << row.at("time_s");
    }
    // The state dump at the end says the same.
    json state = json::parse(ReadFile(dir / "dump.json"));
    long long net = 0;
    for (const auto& [source, amount] : state["economy"]["earned"].items()) net += amount.get<long long>();
    for (const auto& [sink, amount] : state["economy"]["spent"].items()) net -= amount.get<long long>();
    EXPECT_EQ(state["Money"].get<long long>(), net) << state["economy"].dump();
    // The first minutes of a fresh player.
    const double sale = economy.FirstTime([](const auto& r) { return r.at("earned_Dock") > 0; });
    const double upgrade = economy.FirstTime([](const auto& r) { return r.at("spent_Upgrades") > 0; });
    EXPECT_GT(sale, 0.0);
    EXPECT_LE(sale, 60.0) << "the first sale comes within the first minute";
    EXPECT_GT(upgrade, 0.0);
    EXPECT_LE(upgrade - sale, 30.0) << "the first upgrade follows the first sale";
    fs::remove_all(dir);
}
