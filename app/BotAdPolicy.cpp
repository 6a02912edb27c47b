/*
 * Turns the option's text into an answer and applies it to ad offers. Set chooses the answer and
 * reseeds the generator; Accepts then answers from it, or for Sometimes from a toss kept per
 * placement.
 */
#include "app/BotAdPolicy.h"

std::optional<BotAds> ParseBotAds(const std::string& text) {
    // "watch" and "skip" are the words of the first version of the option.
    if (text == "never" || text == "skip") return BotAds::Never;
    if (text == "always" || text == "watch") return BotAds::Always;
    if (text == "sometimes") return BotAds::Sometimes;
    return std::nullopt;
}

void BotAdPolicy::Set(BotAds value, uint64_t seed) {
    answer = value;
    coin.seed(seed);
    held.clear();
}

bool BotAdPolicy::Accepts(const std::string& placement, float now) {
    bool yes = answer == BotAds::Always;
    if (answer == BotAds::Sometimes) {
        auto found = held.find(placement);
        // An expired answer is tossed again and overwritten: one given at 100 stands until just
        // before 160.
        if (found != held.end() && now < found->second.until) {
            yes = found->second.yes;
        } else {
            yes = std::bernoulli_distribution(0.5)(coin);
            held[placement] = Held{yes, now + AnswerHoldSeconds};
        }
    }
    if (yes) ++accepted;
    return yes;
}
