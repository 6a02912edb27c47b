// The game's sounds as they leave the game: the real binary plays a minute headless on
// SDL's disk audio driver, which writes the mixed samples to a file, and the file is
// searched for each effect's pitch and for the sea's murmur under them. With the Sound
// switch off (switched in the options by a script, kept across a restart) the file is silent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/E2eSupport.h"

namespace {

using namespace e2e;

constexpr float kRate = 22050.0f;  // what the game asks of the device: 16-bit mono
constexpr size_t kWindow = 1024;

std::vector<float> ReadSamples(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    std::vector<float> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        int16_t value = 0;
        std::memcpy(&value, bytes.data() + 2 * i, 2);
        samples[i] = static_cast<float>(value) / 32768.0f;
    }
    return samples;
}

// The power at one frequency in each window of the samples (Hann-windowed Goertzel).
std::vector<double> PowerAt(const std::vector<float>& samples, double frequency) {
    std::vector<double> power;
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / kRate);
    for (size_t from = 0; from + kWindow <= samples.size(); from += kWindow) {
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < kWindow; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kWindow - 1));
            const double s = samples[from + i] * hann + k * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        power.push_back(s1 * s1 + s2 * s2 - k * s1 * s2);
    }
    return power;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Windows in which the pitch stands far out of what it usually is.
int WindowsWith(const std::vector<float>& samples, double frequency) {
    const std::vector<double> power = PowerAt(samples, frequency);
    const double usual = Median(power);
    return static_cast<int>(std::count_if(power.begin(), power.end(),
                                          [&](double p) { return p > std::max(100.0 * usual, 1.0); }));
}

class SoundRunTest : public RunFolderTest {
protected:
    SoundRunTest() : RunFolderTest("reel_sound_") {}

    // One headless run on the disk audio driver; the samples land in `sound`.
    int Play(const std::string& script, float seconds, const fs::path& sound, const fs::path& dump) {
        std::ofstream(dir / "script.txt") << script;
        const std::string command =
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=1 SDL_DISKAUDIOFILE='" +
            sound.string() + "' '" REEL_BINARY_DIR "/reelharbor' --headless --bot --seed 3 --save-dir '" +
            (dir / "save").string() + "' --assets '" REEL_SOURCE_DIR "/assets' --script '" +
            (dir / "script.txt").string() + "' --seconds " + std::to_string(seconds) + " --dump-state '" +
            dump.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json Dump(const fs::path& file) const { return nlohmann::json::parse(ReadFile(file)); }
};

}  // namespace

TEST_F(SoundRunTest, AMinuteOfPlaySoundsEachEffectOverTheSeaAndTheSwitchSilencesIt) {
    // A popup opened and closed by a button, on top of what the autopilot does.
    ASSERT_EQ(Play("5 popup Option\n6 tap BackButton\n", 60.0f, dir / "on.raw", dir / "on.json"), 0)
        << ReadFile(dir / "out.txt");
    const std::vector<float> on = ReadSamples(dir / "on.raw");
    ASSERT_GT(on.size(), kWindow * 100) << "the device wrote samples";
    const nlohmann::json played = Dump(dir / "on.json")["sound"]["played"];
    struct Effect {
        const char* name;
        double pitch;  // its own pitch (the splash: the hiss far above every other sound)
    };
    const Effect effects[] = {{"Catch", 784.0},     {"Splash", 6000.0}, {"CoinFly", 1760.0},
                              {"CoinLand", 2637.0}, {"Sale", 1318.5},   {"Purchase", 1174.7},
                              {"Tap", 1046.5},      {"Popup", 523.3}};
    for (const Effect& effect : effects) {
        SCOPED_TRACE(effect.name);
        EXPECT_GT(played[effect.name].get<int>(), 0) << "the minute of play calls for it";
        EXPECT_GT(WindowsWith(on, effect.pitch), 0) << "heard in the samples";
    }
    // The sea murmurs under it all once play has begun (the loading screen is quiet).
    size_t quiet = 0, windows = 0;
    bool begun = false;
    for (size_t from = 0; from + kWindow <= on.size(); from += kWindow) {
        float loudest = 0.0f;
        for (size_t i = 0; i < kWindow; ++i) loudest = std::max(loudest, std::fabs(on[from + i]));
        begun |= loudest >= 0.005f;
        if (!begun) continue;
        ++windows;
        quiet += loudest < 0.005f ? 1 : 0;
    }
    EXPECT_LT(quiet * 20, windows) << quiet << " of " << windows << " windows silent";

    // The switch, turned off in the options, holds for the next start: a silent minute.
    ASSERT_EQ(Play("4 popup Option\n4.5 tap SoundButton\n5 tap BackButton\n", 6.0f, dir / "switch.raw",
                   dir / "switch.json"),
              0)
        << ReadFile(dir / "out.txt");
    EXPECT_EQ(Dump(dir / "switch.json")["sound"]["on"], false);
    ASSERT_EQ(Play("5 popup Option\n6 tap BackButton\n", 60.0f, dir / "off.raw", dir / "off.json"), 0)
        << ReadFile(dir / "out.txt");
    EXPECT_EQ(Dump(dir / "off.json")["sound"]["on"], false);
    const std::vector<float> off = ReadSamples(dir / "off.raw");
    ASSERT_GT(off.size(), kWindow * 100) << "the device still plays, silence";
    EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](float s) { return s == 0.0f; }));
}
