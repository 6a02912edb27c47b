// The fish looks as parameters: every fish type has its own, and kinds that swim in the
// same stage differ clearly in colour or build, so a player tells them apart from the
// game camera.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/sea/SeaModels.h"

namespace {

// Straight-line distance between two colours in RGB, with alpha left out. Black to white is about
// 1.73, which gives a scale for the thresholds below.
float Distance(const engine::Color& a, const engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

std::vector<std::string> SeaFishNames() {
    std::vector<std::string> names;
    for (const auto& [type, name] : EnumNames<FishType>::Entries())
        if (!IsUniqueFish(type)) names.emplace_back(name);
    return names;
}

// The fish kinds of each stage template, read from the stage files.
std::map<std::string, std::vector<std::string>> FishOfStages() {
    std::map<std::string, std::vector<std::string>> stages;
    for (const auto& entry : std::filesystem::directory_iterator(REEL_SOURCE_DIR "/assets/Stages")) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A set, because a kind can be named several times in one stage. Listed twice, it would be
        // compared with itself and fail at distance zero.
        std::set<std::string> kinds;
        const std::string key = "\"fishType\"";
        // The stage file is searched as plain text, not parsed. Each round resumes just past the
        // last key.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
            // The value is the next quoted text after the colon: "fishType": "Fish_02" gives
            // Fish_02. If the colon or a quote is missing, the not-found position carries through
            // these searches and nothing is added.
            size_t open = text.find('"', text.find(':', at + key.size()));
            size_t close = open == std::string::npos ? open : text.find('"', open + 1);
            if (close != std::string::npos) kinds.insert(text.substr(open + 1, close - open - 1));
        }
        // Files that name no fish are left out, so the tests see only stages with something to
        // compare.
        if (!kinds.empty()) stages[entry.path().filename().string()] = {kinds.begin(), kinds.end()};
    }
    return stages;
}

// A name that is no FishType gives false, just as a unique fish does, so the stage test passes
// over both.
bool IsSeaFish(const std::string& name) {
    std::optional<FishType> type = TryParseEnum<FishType>(name);
    return type && !IsUniqueFish(*type);
}

}  // namespace

TEST(FishLooks, EveryFishTypeHasALookOfItsOwn) {
    const std::vector<std::string> names = SeaFishNames();
    // Guards the loops below, which would pass without checking anything if the list were empty.
    ASSERT_GE(names.size(), 40u);
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            // Starting j after i visits each pair once and never sets a fish against itself.
            SeaModels::FishLook a = SeaModels::FishLookFor(names[i]), b = SeaModels::FishLookFor(names[j]);
            const bool sameBuild = a.shape == b.shape && a.marking == b.marking;
            // Adds the gaps of back, belly and fin, so several small differences can make up for
            // one large one: 0.1 on the back and 0.06 on the fin give 0.16, just enough.
            const float colour =
                Distance(a.back, b.back) + Distance(a.belly, b.belly) + Distance(a.fin, b.fin);
            // Colour matters only for a pair with the same shape and marking; a difference in
            // either is enough by itself.
            EXPECT_TRUE(!sameBuild || colour > 0.15f) << names[i] << " and " << names[j] << " look alike";
        }
}

TEST(FishLooks, KindsThatShareAStageDifferInColourOrBuild) {
    const auto stages = FishOfStages();
    // If no stage were read, the loops below would have nothing to fail on.
    ASSERT_FALSE(stages.empty());
    for (const auto& [stage, kinds] : stages)
        for (size_t i = 0; i < kinds.size(); ++i)
            for (size_t j = i + 1; j < kinds.size(); ++j) {
                if (!IsSeaFish(kinds[i]) || !IsSeaFish(kinds[j])) continue;
                SeaModels::FishLook a = SeaModels::FishLookFor(kinds[i]),
                                    b = SeaModels::FishLookFor(kinds[j]);
                // Seen from above the back is what shows: its colour must set them apart, and
                // kinds of one build need a wider gap.
                const float back = Distance(a.back, b.back);
                // Two backs 0.3 apart pass when the shapes differ but fail when they are the same.
                const float needed = a.shape == b.shape ? 0.35f : 0.2f;
                EXPECT_GT(back, needed) << stage << ": " << kinds[i] << " and " << kinds[j];
            }
}

TEST(FishLooks, TheFirstStagesThreeFishAreNotAllTheSameGreyBlue) {
    const std::vector<std::string> firstStage = {"Fish_01", "Fish_02", "Fish_03"};
    std::set<int> shapes;
    for (const std::string& name : firstStage) {
        SeaModels::FishLook look = SeaModels::FishLookFor(name);
        shapes.insert(static_cast<int>(look.shape));
        // A clear colour, not a grey: its channels spread apart.
        const float spread = std::max({look.back.r, look.back.g, look.back.b}) -
                             std::min({look.back.r, look.back.g, look.back.b});
        EXPECT_GT(spread, 0.35f) << name;
    }
    // The set drops repeats, so a size of three means that each of the three fish has a different
    // shape.
    EXPECT_EQ(shapes.size(), 3u);
}

TEST(FishLooks, EveryUniqueCreatureIsBuiltOfItsOwnParts) {
    std::map<size_t, std::string> seen;  // vertex count of the whole figure
    std::vector<std::pair<std::string, SeaModels::CreatureParts>> creatures;
    for (const auto& [type, name] : EnumNames<FishType>::Entries()) {
        if (!IsUniqueFish(type)) continue;
        SeaModels::CreatureParts parts = SeaModels::Creature(std::string(name));
        // All three parts must exist before their meshes are read, here and in the pair loop
        // below.
        ASSERT_TRUE(parts.body && parts.head && parts.tail) << name;
        EXPECT_GT(parts.head->vertices.size(), 50u) << name << " has no face to speak of";
        creatures.emplace_back(std::string(name), parts);
    }
    ASSERT_GE(creatures.size(), 14u);
    // Mean vertex colour of all three parts: no two creatures share it.
    auto meanColour = [](const SeaModels::CreatureParts& parts) {
        engine::Color sum(0, 0, 0, 0);
        float n = 0;
        // Every vertex weighs the same, so a part with many vertices pulls the mean towards its
        // own colour.
        for (const auto* mesh : {parts.body.get(), parts.head.get(), parts.tail.get()})
            for (const engine::Color& c : mesh->colors) sum.r += c.r, sum.g += c.g, sum.b += c.b, n += 1;
        return engine::Color(sum.r / n, sum.g / n, sum.b / n, 1);
    };
    for (size_t i = 0; i < creatures.size(); ++i)
        for (size_t j = i + 1; j < creatures.size(); ++j) {
            const float colour = Distance(meanColour(creatures[i].second), meanColour(creatures[j].second));
            // The counts compared are those of body and head together; the tail enters only
            // through the mean colour.
            const size_t vi =
                creatures[i].second.body->vertices.size() + creatures[i].second.head->vertices.size();
            const size_t vj =
                creatures[j].second.body->vertices.size() + creatures[j].second.head->vertices.size();
            // A pair fails only when both signs agree: the mean colours lie within 0.03 of each
            // other and the vertex counts are equal.
            EXPECT_TRUE(colour > 0.03f || vi != vj) << creatures[i].first << " and " << creatures[j].first;
        }
}
