#pragma once
// How the autopilot answers a rewarded-ad offer (--bot-ads): never, always, or sometimes.
// "Sometimes" tosses a coin of its own generator, seeded like the game, so a run with the
// same seed answers the same way; the answer to one placement then holds for a while, so an
// offer that is asked about every frame is not tossed again until it wins.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

enum class BotAds { Never, Always, Sometimes };

std::optional<BotAds> ParseBotAds(const std::string& text);

class BotAdPolicy {
public:
    static constexpr float AnswerHoldSeconds = 60.0f;  // game time one answer stands for a placement

    void Set(BotAds answer, uint64_t seed);
    BotAds Answer() const { return answer; }

    // Whether to watch the ad of `placement` (the ad manager's placement text) at game time `now`.
    bool Accepts(const std::string& placement, float now);
    int Accepted() const { return accepted; }

private:
    struct Held {
        bool yes = false;
        float until = 0.0f;
    };
    BotAds answer = BotAds::Sometimes;
    std::mt19937_64 coin{1};
    std::map<std::string, Held> held;  // placement -> the standing answer
    int accepted = 0;                  // offers answered yes
};
