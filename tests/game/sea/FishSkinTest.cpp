// A fish's markings live in its skin texture, so its distant cuts can be coarse: the cuts'
// vertex counts, where the skin holds the marking colours, and that the parts that are not
// skin keep their own colours through the texture's white row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/sea/SeaModels.h"
#include "game/sea/SeaPrefabs.h"

namespace {

using SeaModels::FishDetail;

float Distance(const engine::Color& a, const engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The texel the renderer reads at `uv` (v = 0 is the bottom row, rows are stored top first).
engine::Color TexelAt(const engine::Texture& texture, const engine::Vector2& uv) {
    const int x = std::clamp(static_cast<int>(uv.x * texture.width()), 0, texture.width() - 1);
    const int y = std::clamp(static_cast<int>((1.0f - uv.y) * texture.height()), 0, texture.height() - 1);
    return texture.GetPixel(x, y);
}

bool IsWhite(const engine::Color& c) {
    return c.r > 0.999f && c.g > 0.999f && c.b > 0.999f && c.a > 0.999f;
}

// Whether `p` lies in the uv triangle of some triangle of `mesh`.
bool SomeTriangleCovers(const engine::Mesh& mesh, const engine::Vector2& p) {
    auto cross = [](engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const engine::Vector2 a = mesh.uv[mesh.indices[i]], b = mesh.uv[mesh.indices[i + 1]],
                              c = mesh.uv[mesh.indices[i + 2]];
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) {
            if (std::fabs(cross(a, b, c)) > 1e-8f) return true;
        }
    }
    return false;
}

struct Place {
    float along, height;  // 0 tail .. 1 nose, -1 belly .. 1 back
};

struct MarkedLook {
    const char* name;
    SeaModels::FishMarking marking;
    Place onMark, offMark;
};

}  // namespace

TEST(FishSkins, TheDistantCutsOfAMarkedFishAreCoarseAndItsSkinCarriesTheMarking) {
    const MarkedLook looks[] = {
        // The sardine's first spot sits high on the flank near the tail; below the second, belly.
        {"Fish_01", SeaModels::FishMarking::Spots, {0.2f, 0.45f}, {0.28f, -0.5f}},
        // The mackerel's fourth band, and the gap behind it.
        {"Fish_04", SeaModels::FishMarking::Bands, {0.457f, 0.3f}, {0.51f, 0.3f}},
        // The yellowtail's stripe along the middle of the flank, and the back above it.
        {"Fish_21", SeaModels::FishMarking::Stripe, {0.5f, 0.05f}, {0.5f, 0.6f}},
    };
    for (const MarkedLook& c : looks) {
        SCOPED_TRACE(c.name);
        const SeaModels::FishLook look = SeaModels::FishLookFor(c.name);
        ASSERT_EQ(look.marking, c.marking);
        const std::shared_ptr<engine::Texture> skin = SeaModels::FishSkin(look);
        ASSERT_LE(skin->width() * skin->height(), 64 * 32);
        const engine::Vector2 onMark = SeaModels::FishSkinUv(c.onMark.along, c.onMark.height),
                              offMark = SeaModels::FishSkinUv(c.offMark.along, c.offMark.height);
        EXPECT_LT(Distance(TexelAt(*skin, onMark), look.mark), 0.01f);
        EXPECT_GT(Distance(TexelAt(*skin, offMark), look.mark), 0.25f);

        const auto full = SeaModels::FishBody(look, FishDetail::Full);
        const auto distant = SeaModels::FishBody(look, FishDetail::Distant);
        const auto far = SeaModels::FishBody(look, FishDetail::Far);
        EXPECT_LT(distant->vertices.size() * 4, full->vertices.size());
        EXPECT_LT(far->vertices.size(), distant->vertices.size());
        EXPECT_LT(distant->vertices.size(), 200u);
        for (const auto& [cut, mesh] : {std::pair{"full", full}, {"distant", distant}, {"far", far}}) {
            SCOPED_TRACE(cut);
            ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
            // The marking is drawn wherever the cut is: its skin spans the places.
            EXPECT_TRUE(SomeTriangleCovers(*mesh, onMark));
            EXPECT_TRUE(SomeTriangleCovers(*mesh, offMark));
            // Painted parts (fins, eyes, spines) keep their colour; skin vertices are white.
            int skinVertices = 0;
            for (size_t i = 0; i < mesh->vertices.size(); ++i) {
                const bool onWhite = IsWhite(TexelAt(*skin, mesh->uv[i]));
                skinVertices += !onWhite;
                // A skin vertex is white; a coloured one samples white.
                EXPECT_TRUE(onWhite || IsWhite(mesh->colors[i])) << "vertex " << i;
            }
            EXPECT_GT(skinVertices, 20);
        }
    }
}

TEST(FishSkins, TheSkinRunsFromBellyToBackAndItsMarkingsKeepToTheBody) {
    const SeaModels::FishLook plain = SeaModels::FishLookFor("Fish_03");  // a herring: no marking
    ASSERT_EQ(plain.marking, SeaModels::FishMarking::None);
    const auto skin = SeaModels::FishSkin(plain);
    struct Case {
        Place at;
        engine::Color expected;
    };
    for (const Case& c : {Case{{0.5f, 1.0f}, plain.back}, Case{{0.5f, -1.0f}, plain.belly},
                          Case{{0.0f, 0.9f}, plain.back}, Case{{1.0f, -0.9f}, plain.belly}}) {
        SCOPED_TRACE(::testing::Message() << c.at.along << ", " << c.at.height);
        EXPECT_LT(Distance(TexelAt(*skin, SeaModels::FishSkinUv(c.at.along, c.at.height)), c.expected),
                  0.01f);
    }
    // A banded fish's bands stop short of the tail and the nose.
    const SeaModels::FishLook banded = SeaModels::FishLookFor("Fish_04");
    const auto bands = SeaModels::FishSkin(banded);
    for (float along : {0.02f, 0.95f})
        EXPECT_GT(Distance(TexelAt(*bands, SeaModels::FishSkinUv(along, 0.3f)), banded.mark), 0.25f) << along;
}

TEST(FishSkins, EverySeaFishTemplateDrawsItsCutsWithItsOwnSkin) {
    ServiceSingletonRegistry::ResetAll();
    engine::Engine game;
    SeaPrefabs::RegisterAll();
    std::set<const engine::Texture*> skins;
    for (const auto& [type, name] : EnumNames<FishType>::Entries()) {
        if (IsUniqueFish(type)) continue;
        SCOPED_TRACE(std::string(name));
        engine::GameObject* fish = engine::Prefabs::Instantiate("Prefabs/Fish/" + std::string(name), nullptr);
        ASSERT_NE(fish, nullptr);
        auto* renderer = fish->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(renderer->material && renderer->material->texture);
        skins.insert(renderer->material->texture.get());
        std::vector<engine::MeshRenderer::DetailLevel> levels = renderer->detailLevels;
        ASSERT_EQ(levels.size(), 2u);
        std::sort(levels.begin(), levels.end(),
                  [](const auto& a, const auto& b) { return a.belowScreenShare > b.belowScreenShare; });
        size_t previous = renderer->mesh->vertices.size();
        float previousShare = 1.0f;
        // Smaller on screen, coarser.
        for (const auto& level : levels) {
            ASSERT_TRUE(level.mesh);
            EXPECT_EQ(level.mesh->uv.size(), level.mesh->vertices.size());
            EXPECT_LT(level.belowScreenShare, previousShare);
            EXPECT_LT(level.mesh->vertices.size(), previous);
            previous = level.mesh->vertices.size(), previousShare = level.belowScreenShare;
        }
        game.scene().DestroyImmediate(fish);
    }
    // One skin per look, shared by the template's instances.
    EXPECT_GE(skins.size(), 40u);
    engine::GameObject* first = engine::Prefabs::Instantiate("Prefabs/Fish/Fish_01", nullptr);
    engine::GameObject* second = engine::Prefabs::Instantiate("Prefabs/Fish/Fish_01", nullptr);
    EXPECT_EQ(first->GetComponentInChildren<engine::MeshRenderer>()->material,
              second->GetComponentInChildren<engine::MeshRenderer>()->material);
    game.scene().Clear();
    ServiceSingletonRegistry::ResetAll();
}
