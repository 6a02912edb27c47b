// Forty-five minutes of autopilot play in the real binary, headless: the publisher network's
// pacing decides which interstitials show (at most one every three minutes, none within two
// minutes after a rewarded ad), once with no rewarded ads watched and once with some.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/support/E2eSupport.h"

using namespace e2e;
using json = nlohmann::json;

namespace {

fs::path ScratchDir(const std::string& name) {
    return e2e::ScratchDir("reel_pacing_", name);
}

std::string BotArgs(const fs::path& dir, const std::string& assets, const std::string& extra) {
    return HeadlessArgs(dir, assets, "--bot " + extra);
}

}  // namespace

TEST(BotAds, FortyFiveMinutesOfPlayShowAtMostOneInterstitialEveryThreeMinutesAndNoneSoonAfterARewardedAd) {
    // A headless run is over in seconds of wall time, while the game's own start delay counts
    // the wall clock: with that delay at 0 the network's pacing alone decides what shows.
    fs::path dir = ScratchDir("interstitials");
    fs::path assets = dir / "assets";
    fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    json sdk = json::parse(ReadFile(assets / "Settings" / "sdk.json"));
    sdk["interstitialStartDelay"] = 0;
    std::ofstream(assets / "Settings" / "sdk.json") << sdk.dump(2);
    struct Case {
        const char* ads;
    } cases[] = {{"never"}, {"sometimes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        RunResult run =
            RunProgram("reelharbor",
                       BotArgs(dir, assets.string(),
                               std::string("--seed 3 --seconds 2700 --frame-seconds 0.1 --bot-ads ") + c.ads),
                       dir);
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
        // The network's own ad events, with the real time each happened at.
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2((dir / "save" / "analytics.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT id, parameters, realtime FROM events WHERE kind = 'publisher_ad' ORDER BY seq", -1,
            &rows, nullptr);
        std::vector<double> interstitials;
        double rewardedClosedAt = -1.0;
        int rewarded = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            const std::string parameters = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
            const double at = sqlite3_column_double(rows, 2);
            const bool isInterstitial = parameters.find("\"Interstitial\"") != std::string::npos;
            const bool isRewarded = parameters.find("\"Rewarded\"") != std::string::npos;
            if (id == "AdHidden" && isRewarded) rewardedClosedAt = at, ++rewarded;
            if (id != "AdDisplayed" || !isInterstitial) continue;
            if (!interstitials.empty()) {
                EXPECT_GE(at - interstitials.back(), 179.9)
                    << "two interstitials at " << interstitials.back() << " s and " << at << " s";
            }
            if (rewardedClosedAt >= 0.0) {
                EXPECT_GE(at - rewardedClosedAt, 119.9)
                    << "an interstitial " << at - rewardedClosedAt << " s after a rewarded ad";
            }
            interstitials.push_back(at);
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        EXPECT_LE(interstitials.size(), 15u);
        if (std::string(c.ads) == "never") {
            EXPECT_GE(interstitials.size(), 5u) << "the game asks for them";
        } else {
            EXPECT_GT(rewarded, 0);
        }
    }
    fs::remove_all(dir);
}
