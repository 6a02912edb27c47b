// The sea screen walked through the states a player meets (an instant offer, boosts running,
// the "next stage" banner, event markers at every edge, a store open, a big fish on the
// hook), in a portrait phone screen and in a landscape window: no two pieces a player reads
// or taps may overlap. A piece is a button with everything on it, or a text elsewhere; a
// text counts where its letters are, not its whole box. What an opaque card drawn later
// covers is hidden, so the sea screen under an open store does not count against it.
//
// The world has pieces of its own that a player reads: the names painted beside the dock's
// pads, the icons floating over them and the stage signs. They are projected with the active
// camera and count like the HUD's, drawn under all of it, in the states where the boat meets
// them (sailing up to a pad, sitting on it, docked at a store, the tutorial at the crane).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRoot.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Sell.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/items/UIRewardTimeController.h"
#include "game/offers/UIReward.h"
#include "game/sea/Boat.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/UIFollow.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIManager.h"
#include "game/ui/WorldLabel.h"
#include "tests/support/GameSession.h"

namespace {

struct Piece {
    std::string name;   // path from the canvas
    std::string group;  // the piece it belongs to; pieces of one group may overlap
    engine::Rect rect;  // screen pixels
    int order = 0;      // drawing order
};

struct Cover {
    engine::Rect rect;
    int order = 0;
};

bool Overlaps(const engine::Rect& a, const engine::Rect& b, float margin) {
    return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width && a.y + margin < b.y + b.height &&
           b.y + margin < a.y + a.height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
}

float Alpha(const engine::GameObject& object) {
    return engine::CanvasGroup::Combined(object).alpha;
}

float ScreenArea() {
    engine::Canvas* canvas = UIManager::instance()->UICanvas();
    const engine::Rect all = engine::RectTransformUtility::ScreenRect(canvas->rectTransform());
    return all.width * all.height;
}

// Where the letters of `text` are, in screen pixels.
bool LetterRect(engine::Text& text, engine::Rect& out) {
    if (text.text.empty()) return false;
    engine::TextLayoutResult layout = text.Layout();
    if (layout.glyphs.empty()) return false;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& glyph : layout.glyphs) {
        const float lineWidth = layout.lineWidths[static_cast<size_t>(glyph.line)];
        minX = std::min(minX, glyph.pen.x);
        maxX = std::max(maxX, std::min(glyph.pen.x + layout.fontSize * 0.6f, minX + lineWidth));
        minY = std::min(minY, glyph.pen.y - layout.fontSize * 0.2f);
        maxY = std::max(maxY, glyph.pen.y + layout.fontSize * 0.72f);
    }
    for (size_t line = 0; line < layout.lineWidths.size(); ++line) {
        float lineStart = 1e9f;
        for (const auto& glyph : layout.glyphs)
            if (glyph.line == static_cast<int>(line)) lineStart = std::min(lineStart, glyph.pen.x);
        if (lineStart < 1e9f) maxX = std::max(maxX, lineStart + layout.lineWidths[line]);
    }
    const engine::Rect local = text.rectTransform().rect();
    const engine::Rect screen = engine::RectTransformUtility::ScreenRect(text.rectTransform());
    if (local.width <= 0 || local.height <= 0 || screen.width <= 0 || screen.height <= 0) return false;
    const float sx = screen.width / local.width, sy = screen.height / local.height;
    out = {screen.x + (minX - local.x) * sx, screen.y + (minY - local.y) * sy, (maxX - minX) * sx,
           (maxY - minY) * sy};
    return out.width > 0 && out.height > 0;
}

// Layers whose children are each a piece of their own (markers, gauges over fish and boat);
// elsewhere every child of a screen root is one piece with all it holds.
bool IsLayer(const std::string& name) {
    return name == "FollowLayer" || name == "UIIndicator" || name == "NonButton" || name == "Button";
}

// The pieces and covers under `object`, in drawing order. A piece is a button, the letters of
// a text, or a picture (an image that holds nothing more); `group` names what it belongs to.
void Collect(engine::GameObject& object, const std::string& path, std::string group, int depth,
             bool underButton, int& order, std::vector<Piece>& pieces, std::vector<Cover>& covers) {
    if (!object.activeInHierarchy()) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform());
    if (!rect) return;
    const engine::Rect screen = engine::RectTransformUtility::ScreenRect(*rect);
    if (screen.width < 1 || screen.height < 1 || Alpha(object) < 0.05f) return;
    const std::string name = path + "/" + object.name();
    // Drop shadows are part of what casts them; the "+1" of a catch rises and fades within a second.
    if (object.name().find("Shadow") != std::string::npos || object.name() == "Item_FishGet") return;
    if (group.empty() && depth >= 2 && !IsLayer(object.name())) group = name;
    auto* button = object.GetComponent<engine::Button>();
    const bool isButton = button && button->enabled() && !underButton;
    if (isButton) pieces.push_back({name, group, screen, order});
    if (!underButton && !isButton) {
        if (auto* text = object.GetComponent<engine::Text>();
            text && text->enabled() && text->color.a > 0.05f) {
            engine::Rect letters;
            if (LetterRect(*text, letters)) pieces.push_back({name, group, letters, order});
        }
        auto* image = object.GetComponent<engine::Image>();
        if (image && image->enabled() && image->sprite && image->color.a > 0.3f) {
            const bool picture =
                object.transform().childCount() == 0 && screen.width < 300 && screen.height < 300;
            if (picture) pieces.push_back({name, group, screen, order});
            if (image->color.a > 0.85f && screen.width * screen.height > 0.02f * ScreenArea())
                covers.push_back({screen, order});
        }
    }
    ++order;
    for (engine::Transform* child : object.transform().Children())
        Collect(child->gameObject(), name, group, depth + 1, underButton || isButton, order, pieces, covers);
}

std::string Describe(const Piece& p) {
    std::ostringstream out;
    out << p.name << " [" << p.rect.x << "," << p.rect.y << " " << p.rect.width << "x" << p.rect.height
        << "]";
    return out.str();
}

// The screen rectangle around `corners` (world points) as the active camera shows them, cut to
// the screen; false when a corner is behind the camera or nothing of it is on the screen.
bool ProjectedRect(const std::vector<engine::Vector3>& corners, engine::Rect& out) {
    engine::Camera* camera = engine::SceneRoot::ActiveCamera();
    engine::Canvas* canvas = UIManager::instance()->UICanvas();
    if (!camera || !canvas) return false;
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 forward = camera->transform().forward();
    const engine::Rect local = canvas->rectTransform().rect();
    const engine::Rect screen = engine::RectTransformUtility::ScreenRect(canvas->rectTransform());
    if (local.width <= 0 || local.height <= 0) return false;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vector3& corner : corners) {
        engine::Vector2 point;
        if (glm::dot(forward, corner - eye) <= 0.0f || !UIFollow::CanvasPoint(corner, point)) return false;
        const float x = screen.x + (point.x - local.x) * screen.width / local.width;
        const float y = screen.y + (point.y - local.y) * screen.height / local.height;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    minX = std::max(minX, screen.x), maxX = std::min(maxX, screen.x + screen.width);
    minY = std::max(minY, screen.y), maxY = std::min(maxY, screen.y + screen.height);
    out = {minX, minY, maxX - minX, maxY - minY};
    return out.width >= 1 && out.height >= 1;
}

// The world's pieces on the screen: every label in the world, and every sign's floating icon,
// which belongs with its painted name. They are drawn before the HUD, so any card covers them.
std::vector<Piece> WorldPieces(const engine::Scene& scene) {
    std::vector<Piece> pieces;
    for (WorldLabel* label : scene.FindObjectsOfType<WorldLabel>()) {
        const engine::Texture* painted = label->Painted();
        if (!painted || painted->width() <= 0) continue;
        const float hw = label->Width() * 0.5f;
        const float hh = hw * static_cast<float>(painted->height()) / static_cast<float>(painted->width());
        std::vector<engine::Vector3> corners;
        for (engine::Vector3 corner : {engine::Vector3(-hw, -hh, 0), engine::Vector3(-hw, hh, 0),
                                       engine::Vector3(hw, hh, 0), engine::Vector3(hw, -hh, 0)})
            corners.push_back(label->transform().TransformPoint(corner));
        const std::string& name = label->gameObject().name();
        const std::string group = name.rfind("Name_", 0) == 0 ? "sign " + name.substr(5) : name;
        engine::Rect rect;
        if (ProjectedRect(corners, rect)) pieces.push_back({"world/" + name, group, rect, -1});
    }
    for (engine::MeshRenderer* renderer : scene.FindObjectsOfType<engine::MeshRenderer>()) {
        const std::string& name = renderer->gameObject().name();
        if (name.rfind("Icon_", 0) != 0 || !renderer->mesh) continue;
        const engine::Bounds bounds = renderer->mesh->bounds();
        std::vector<engine::Vector3> corners;
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                       (i & 4) ? 1.0f : -1.0f);
            corners.push_back(renderer->transform().TransformPoint(bounds.center + bounds.extents * sign));
        }
        engine::Rect rect;
        if (ProjectedRect(corners, rect))
            pieces.push_back({"world/" + name, "sign " + name.substr(5), rect, -1});
    }
    return pieces;
}

// Pairs of visible pieces that overlap, one line each; `world` are the world's pieces.
std::vector<std::string> OverlappingPieces(std::vector<Piece> world = {}) {
    std::vector<Piece> pieces = std::move(world);
    std::vector<Cover> covers;
    int order = 0;
    engine::Canvas* canvas = UIManager::instance()->UICanvas();
    Collect(canvas->gameObject(), "", "", 0, false, order, pieces, covers);
    std::vector<Piece> visible;
    for (const Piece& p : pieces) {
        const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
            return c.order > p.order && Inside(p.rect, c.rect) && !Inside(c.rect, p.rect);
        });
        if (!covered) visible.push_back(p);
    }
    std::vector<std::string> found;
    for (size_t i = 0; i < visible.size(); ++i)
        for (size_t j = i + 1; j < visible.size(); ++j)
            if (visible[i].group != visible[j].group && Overlaps(visible[i].rect, visible[j].rect, 2.0f))
                found.push_back(Describe(visible[i]) + "  and  " + Describe(visible[j]));
    return found;
}

struct WindowSize {
    int width, height;
};

class HudLayoutTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        saveDir = std::filesystem::temp_directory_path() /
                  ("reel_hud_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam().width));
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        session = std::make_unique<GameSession>(saveDir, REEL_SOURCE_DIR "/assets", 1.0f / 30.0f, true,
                                                GetParam().width, GetParam().height);
        ASSERT_TRUE(session->displayReady) << session->displayError;
        ASSERT_TRUE(session->RunUntilPlaying());
        Seconds(1.0f);
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(saveDir);
    }
    void Seconds(float s) { session->engine.RunSeconds(s); }
    // With `withWorld`, the world's pieces count too; with `about`, only pairs of which one piece's
    // name holds it.
    void ExpectNoOverlap(const char* state, bool withWorld = false, const std::string& about = "") {
        // REEL_SCREENS_DIR keeps a picture of each state (how docs/screens is made).
        if (const char* dir = std::getenv("REEL_SCREENS_DIR")) {
            session->engine.RunFrame();
            std::string file = std::string(dir) + "/" + shotPrefix + std::to_string(GetParam().width) + "x" +
                               std::to_string(GetParam().height) + "_" + std::to_string(++shot) + ".png";
            std::string error;
            EXPECT_TRUE(session->engine.SaveScreenshot(file, &error)) << error;
        }
        std::vector<std::string> found =
            OverlappingPieces(withWorld ? WorldPieces(session->engine.scene()) : std::vector<Piece>{});
        if (!about.empty())
            found.erase(std::remove_if(
                            found.begin(), found.end(),
                            [&](const std::string& line) { return line.find(about) == std::string::npos; }),
                        found.end());
        std::string lines;
        for (const std::string& line : found) lines += "\n  " + line;
        EXPECT_TRUE(found.empty()) << state << " at " << GetParam().width << "x" << GetParam().height << ":"
                                   << lines;
    }
    UIInGame* Hud() const { return UIManager::instance()->GetUI<UIInGame>(); }
    // A marker target this far from the boat along (x, z).
    engine::Transform* Target(const char* name, float x, float z) {
        engine::GameObject* object = session->engine.scene().CreateGameObject(name);
        const engine::Vector3 boat = PlayerController::instance()->transform().position();
        object->transform().SetPosition(boat + engine::Vector3(x, 0.0f, z));
        return &object->transform();
    }

    std::filesystem::path saveDir;
    std::unique_ptr<GameSession> session;
    int shot = 0;
    std::string shotPrefix = "hud_";  // each test's pictures under their own names
};

}  // namespace

TEST_P(HudLayoutTest, NoTwoPiecesAPlayerReadsOrTapsOverlapInAnyStateOfTheSeaScreen) {
    ExpectNoOverlap("at sea");

    // An instant offer and every boost running.
    InstanceRVData offer;
    offer.InstanceRvType = InstanceRvType::Money;
    offer.RewardAmount = engine::Vector2(150000, 150000);
    offer.RewardTime = 30.0f;
    UIReward::Find()->Setting(&offer, 1.0f);
    UIRewardTimeController* boosts = Hud()->UIRewardTimeController->GetComponent<UIRewardTimeController>();
    ASSERT_NE(boosts, nullptr);
    for (int i = 0; i < UIRewardTimeController::TimedAbilityCount; ++i) {
        boosts->Active(static_cast<ItemType>(i), true);
        boosts->RefreshTime(static_cast<ItemType>(i), 59 * 60 + 59);
    }
    Seconds(1.0f);
    ExpectNoOverlap("an offer and four boosts");

    // The "next stage is open" banner.
    Hud()->GetUIStage()->DisableReward(0, true);
    Seconds(0.5f);
    ExpectNoOverlap("the next-stage banner");

    // Event markers at every edge of the screen.
    UIIndicator* markers = UIIndicator::Get();
    ASSERT_NE(markers, nullptr);
    markers->GenerateSharkIndicator(Target("west", -200.0f, 0.0f));
    markers->GenerateWreckedShipIndicator(Target("east", 200.0f, 0.0f));
    markers->GenerateHelpIndicator(Target("north", 0.0f, 300.0f));
    markers->GenerateSharkIndicator(Target("south", 0.0f, -300.0f));
    markers->GenerateHelpIndicator(Target("northwest", -200.0f, 300.0f));
    markers->GenerateWreckedShipIndicator(Target("northeast", 200.0f, 300.0f));
    Seconds(0.5f);
    ExpectNoOverlap("event markers at the edges");

    // A big fish on the hook with its catch offer.
    UIItem_FishingGaugeBig* big = Hud()->GetFishingGaugeBig(Target("fish", 0.0f, 6.0f));
    big->SetGauge(1.0f);
    big->SetStar(3);
    big->SetForceAd([] {});
    Seconds(0.5f);
    ExpectNoOverlap("a big fish with its catch offer");
    Hud()->ReturnFishingGauge(big);

    // A store open over all of it.
    UIUpgrade* store = UIStore::Find<UIUpgrade>();
    ASSERT_NE(store, nullptr);
    store->Open();
    Seconds(0.5f);
    ExpectNoOverlap("the upgrade store open");
}

TEST_P(HudLayoutTest, TheLoadGaugeStaysClearOfTheDocksSignsAndTheTutorialsWordsWhereTheBoatMeetsThem) {
    shotPrefix = "dock_";
    engine::Scene& scene = session->engine.scene();
    auto* dock = scene.FindObjectOfType<ShopArea>();
    ASSERT_NE(dock, nullptr);
    Zone_Sell* sell = dock->zone_Sell.Get();
    Zone_Upgrade* upgrade = dock->zone_Upgrade.Get();
    ASSERT_TRUE(sell && upgrade);
    Boat* boat = PlayerController::instance()->CurBoat();
    ASSERT_NE(boat, nullptr);
    boat->SetStageSaveData(
        std::vector<int>(static_cast<size_t>(boat->FishingLoad()->Capacity()), ToInt(FishType::Fish_01)));
    struct Case {
        const char* state;
        Zone* zone;
        float dx, dz;  // from the pad's centre
    };
    // A full boat sails to the crane with the tutorial's words on the screen, then on to the store.
    // The gauge rides over the boat, so it is the piece that runs into the signs as the boat moves.
    const Case cases[] = {
        {"a full boat coming in from the sea to the crane in the tutorial", sell, 0.0f, 6.0f},
        {"a full boat beside the crane's pad in the tutorial", sell, -5.0f, 1.0f},
        {"a full boat on the crane's pad", sell, 0.0f, 0.0f},
        {"the boat coming in from the sea to the upgrade store", upgrade, 0.0f, 6.0f},
        {"the boat beside the upgrade store", upgrade, 5.0f, 1.0f},
        {"the boat on the upgrade store's pad", upgrade, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        const engine::Vector3 pad = c.zone->transform().position();
        PlayerController::instance()->Teleport(pad.x + c.dx, pad.z + c.dz);
        Seconds(1.5f);
        ExpectNoOverlap(c.state, true, "/Item_SpaceGauge");
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndWindow, HudLayoutTest,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
