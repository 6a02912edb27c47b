// The fish list's pictures: every kind is drawn from its own model, in its own colours and
// markings, and the list shows each kept fish's picture on its card. The list's PNG is left
// in the test's working folder (and in REEL_SCREENS_DIR when that names a folder).

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "AquariumFixture.h"
#include "engine/render/Texture.h"
#include "engine/sdk/Mediation.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/aquarium/FishPictures.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/data/DataManager.h"
#include "game/sea/SeaModels.h"
#include "game/services/AdManager.h"

namespace {

using engine::Color;

// Whether `pixel` is `colour` under some light between shade and full sun.
bool IsLitShadeOf(const Color& pixel, const Color& colour, float tolerance = 0.09f) {
    // The light k is found by projecting the pixel onto the colour, which gives the multiple of
    // the colour nearest to the pixel. cc is the divisor, so a colour close to black is judged
    // apart: the pixel then passes if its channels add up to less than three tolerances, 0.27 by
    // default.
    const float cc = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
    if (cc < 1e-4f) return pixel.r + pixel.g + pixel.b < 3.0f * tolerance;
    float k = (pixel.r * colour.r + pixel.g * colour.g + pixel.b * colour.b) / cc;
    // Holding k between 0.5 and 1.05 keeps darkness alone from passing. For the colour (0.8, 0.4,
    // 0.2), the pixel (0.4, 0.2, 0.1) gives k = 0.5 and distance 0. The pixel (0.2, 0.1, 0.05)
    // gives 0.25, is held at 0.5, lies about 0.23 away and fails.
    k = std::clamp(k, 0.5f, 1.05f);
    const float dr = pixel.r - colour.r * k, dg = pixel.g - colour.g * k, db = pixel.b - colour.b * k;
    return std::sqrt(dr * dr + dg * dg + db * db) < tolerance;
}

// A square picture as raw bytes, four to a pixel, row after row. rgba must hold size * size * 4
// bytes, because At indexes it without a check.
struct Picture {
    int size = 0;
    std::vector<uint8_t> rgba;
    Color At(int x, int y) const {
        // At size 96 the pixel (2, 1) starts at byte (96 + 2) * 4 = 392.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
        return Color::FromRgba8(p[0], p[1], p[2], p[3]);
    }
    // Share of the model's opaque pixels that show `colour` lit or shaded.
    float Share(const Color& colour) const {
        int opaque = 0, matching = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Color c = At(x, y);
                // Half-transparent edge pixels are left out of both counts, so blending with the
                // background neither helps nor hurts the share.
                if (c.a < 0.99f) continue;
                ++opaque;
                matching += IsLitShadeOf(c, colour) ? 1 : 0;
            }
        // A picture with no opaque pixel gives 0, so a test that asks for a minimum share fails
        // instead of dividing by zero.
        return opaque ? static_cast<float>(matching) / opaque : 0.0f;
    }
    // Measured against the whole square, with a looser alpha limit than Share: just over half
    // opaque is enough to count.
    float Coverage() const {
        int opaque = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] > 128 ? 1 : 0;
        return static_cast<float>(opaque) / (size * size);
    }
};

// Touching edges count as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The same size goes to the painter and into the Picture, so that At steps through the rows with
// the right width.
Picture Paint(const std::string& prefab, bool unique, int size = 96) {
    return {size, FishPictures::PortraitOf(prefab, unique).Paint(size)};
}

// Mean difference of two pictures over the pixels either model covers.
float Difference(const Picture& a, const Picture& b) {
    // Both pictures must have the same size, since a's length drives the loop and b is read at the
    // same indexes.
    double sum = 0;
    int covered = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        // Background shared by both is skipped; counted in, it would pull the mean towards zero
        // for small fish.
        if (a.rgba[i + 3] < 128 && b.rgba[i + 3] < 128) continue;
        ++covered;
        // The bytes widen to int before the subtraction, so it can go below zero. Alpha counts as
        // a fourth channel: opaque red against an empty pixel of zeros adds (1 + 0 + 0 + 1) / 4 =
        // 0.5.
        for (size_t k = 0; k < 4; ++k) sum += std::abs(a.rgba[i + k] - b.rgba[i + k]) / 255.0 / 4.0;
    }
    return covered ? static_cast<float>(sum / covered) : 0.0f;
}

}  // namespace

// The flags choose which colours of the look are checked for each kind; the coverage limits and
// the dark rim are checked for every case.
TEST(FishPictures, EachKindIsPaintedInTheColoursAndMarkingsOfItsModel) {
    struct Case {
        const char* prefab;
        bool back, belly, mark;  // which of the look's colours must show
    };
    for (const Case& c : {Case{"Fish_01", true, true, false}, Case{"Fish_03", true, false, false},
                          Case{"Fish_11", true, false, true}, Case{"Fish_19", true, false, false},
                          Case{"GoldFish", true, false, false}, Case{"OldFish_02", true, false, false}}) {
        SCOPED_TRACE(c.prefab);
        const SeaModels::FishLook look = SeaModels::FishLookFor(c.prefab);
        const Picture picture = Paint(c.prefab, false);
        EXPECT_GT(picture.Coverage(), 0.08f) << "the fish fills a good part of its picture";
        EXPECT_LT(picture.Coverage(), 0.8f) << "with room around it";
        if (c.back) {
            EXPECT_GT(picture.Share(look.back), 0.05f);
        }
        if (c.belly) {
            EXPECT_GT(picture.Share(look.belly), 0.03f);
        }
        // A look without markings has no mark to find, so the flag alone is not enough.
        if (c.mark && look.marking != SeaModels::FishMarking::None) {
            EXPECT_GT(picture.Share(look.mark), 0.02f);
        }
        // The dark rim that keeps a pale fish apart from a pale card.
        EXPECT_GT(picture.Share(Color(0.05f, 0.10f, 0.22f, 1.0f)), 0.05f);
    }
}

// Paints every entry of the FishType name table at one size and compares each pair once. Equal
// bytes are a failure for any pair; a minimum difference is asked only of pairs that the looks
// themselves set apart.
TEST(FishPictures, KindsOfOtherColoursOrShapesHaveOtherPictures) {
    struct Kind {
        std::string name;
        Picture picture;
        SeaModels::FishLook look;
        bool unique;
    };
    std::vector<Kind> kinds;
    for (const auto& [type, name] : EnumNames<FishType>::Entries())
        kinds.push_back({std::string(name), Paint(std::string(name), IsUniqueFish(type), 48),
                         SeaModels::FishLookFor(std::string(name)), IsUniqueFish(type)});
    ASSERT_GT(kinds.size(), 30u);
    // Adds up the three channel differences: (0.8, 0.4, 0.2) and (0.7, 0.4, 0.1) differ by 0.2 and
    // are not apart.
    auto apart = [](const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.25f;
    };
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_GT(kinds[i].picture.Coverage(), 0.05f) << kinds[i].name << " has a model to show";
        for (size_t j = i + 1; j < kinds.size(); ++j) {
            const Kind &a = kinds[i], &b = kinds[j];
            // The sea itself draws a few kinds nearly alike; every pair differs somewhat, and
            // clearly where their models differ in shape or colour.
            EXPECT_NE(a.picture.rgba, b.picture.rgba) << a.name << " and " << b.name;
            // A pair with a unique kind is held only to the inequality above, because its look is
            // not used to predict a difference.
            const bool clearlyApart =
                !a.unique && !b.unique && (a.look.shape != b.look.shape || apart(a.look.back, b.look.back));
            if (clearlyApart) {
                EXPECT_GT(Difference(a.picture, b.picture), 0.03f) << a.name << " and " << b.name;
            }
        }
    }
}

namespace {

class FishListLook : public AquariumTest {
protected:
    // Saves the screen as a PNG and decodes that same file, so the pixels checked later are those
    // in the saved picture. It returns a value, which rules out ASSERT macros here; callers have
    // to check for null.
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        std::filesystem::path path = std::filesystem::current_path() / ("fish_list_look_" + name + ".png");
        std::string error;
        EXPECT_TRUE(session->engine.SaveScreenshot(path.string(), &error)) << error;
        // This form of copy_file throws on failure, for example when the folder does not exist.
        if (const char* dir = std::getenv("REEL_SCREENS_DIR"))
            std::filesystem::copy_file(path, std::filesystem::path(dir) / path.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto picture = engine::Texture::Decode(bytes, &error);
        EXPECT_NE(picture, nullptr) << error;
        return picture;
    }
};

}  // namespace

// Keeps five kinds, then opens the list in a tall and a wide window. Each card must have a sprite
// of its own, and the ordinary kinds in plain view must also show their back colour in the
// screenshot.
TEST_F(FishListLook, EachKeptFishShowsItsOwnPictureOnItsCard) {
    const std::vector<FishType> kept = {FishType::Fish_01, FishType::Fish_05, FishType::Fish_11,
                                        FishType::Fish_19, FishType::Mermaid};
    ASSERT_TRUE(Start());
    for (FishType fish : kept) KeepFish(fish, 200);
    User()->SetNotiNewFish(false);
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        SCOPED_TRACE(width);
        // The old session is destroyed first; assignment alone would build the new one while the
        // old still lived. Both passes open the same save folder.
        session.reset();
        session = std::make_unique<GameSession>(root / "save", root / "assets", 0.02f, true, width, height);
        ASSERT_TRUE(session->displayReady) << session->displayError;
        ASSERT_TRUE(session->RunUntilPlaying(1000));
        EnterAquarium();
        UIManager::instance()->SetPopup(PopupType::AquariumFishList);
        Frames(60);
        auto shot = Shoot(std::to_string(width) + "x" + std::to_string(height));
        ASSERT_NE(shot, nullptr);
        auto* list = dynamic_cast<UIPopup_FishList*>(
            UIManager::instance()->popups[ToInt(PopupType::AquariumFishList)].Get());
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->scrollRect.Get(), nullptr);
        engine::RectTransform* viewport = list->scrollRect->viewport.Get();
        // Without a viewport the scroll rect's own area is the visible part. The cast to a
        // reference throws if that transform is not a RectTransform.
        const engine::Rect view = engine::RectTransformUtility::ScreenRect(
            viewport ? *viewport : dynamic_cast<engine::RectTransform&>(list->scrollRect->transform()));
        const float banner = engine::sdk::Mediation::Get().GetAdaptiveBannerHeight(-1.0f);
        std::vector<std::shared_ptr<engine::Sprite>> seen;
        int checked = 0;
        for (FishType fish : kept) {
            SCOPED_TRACE(EnumName(fish));
            UIItem_FishList* card = list->Card(fish);
            ASSERT_NE(card, nullptr);
            engine::Image* image = IsUniqueFish(fish) ? card->image_unique.Get() : card->image.Get();
            ASSERT_NE(image, nullptr);
            ASSERT_NE(image->sprite, nullptr);
            // This compares sprite pointers, not pixels: two cards sharing one sprite object fail.
            for (const auto& other : seen) EXPECT_NE(other, image->sprite) << "each kind its own picture";
            seen.push_back(image->sprite);
            // Unique kinds and inactive images have been through the sprite checks by now, and
            // only skip the pixel check.
            if (IsUniqueFish(fish) || !image->gameObject().activeInHierarchy()) continue;
            // On the screen, the picture shows the fish's back colour.
            const engine::Rect rect = engine::RectTransformUtility::ScreenRect(image->rectTransform());
            if (!Inside(rect, view) || rect.y < banner)
                continue;  // scrolled out of view, or under the ad strip
            const Color back =
                SeaModels::FishLookFor(DataManager::instance()->GetFishData(fish)->PrefabName).back;
            int fishPixels = 0, matching = 0;
            // Every second pixel both ways is sampled, so a 100 by 100 picture gives 2500 samples.
            for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); y += 2)
                for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); x += 2) {
                    // Screen rects count y upwards from the bottom and the screenshot's rows run
                    // the other way: in a window 1280 high, y = 0 reads row 1279.
                    const Color c = shot->GetPixel(x, shot->height() - 1 - y);
                    if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) continue;  // the frame around it
                    ++fishPixels;
                    matching += IsLitShadeOf(c, back, 0.12f) ? 1 : 0;
                }
            // Enough samples must remain after the frame is skipped; this also keeps the division
            // below from having a zero divisor.
            ASSERT_GT(fishPixels, 100);
            EXPECT_GT(static_cast<float>(matching) / fishPixels, 0.05f);
            ++checked;
        }
        // Cards may be skipped above, so without this minimum the test could pass with no picture
        // compared at all.
        EXPECT_GE(checked, 2) << "kept fish in view";
    }
}

// Goes through both window shapes because the layout and the banner height may differ between
// them.
TEST_F(FishListLook, TheAquariumsBottomRowStandsAboveTheBannerInAPhoneAndInAWindow) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        SCOPED_TRACE(width);
        session.reset();
        session = std::make_unique<GameSession>(root / "save", root / "assets", 0.02f, true, width, height);
        ASSERT_TRUE(session->displayReady) << session->displayError;
        ASSERT_TRUE(session->RunUntilPlaying(1000));
        EnterAquarium();
        Frames(30);
        // The comparison means something only while the banner is up, so a missing banner stops
        // the test here.
        ASSERT_TRUE(AdManager::instance()->IsShowBanner());
        const float banner = engine::sdk::Mediation::Get().GetAdaptiveBannerHeight(-1.0f);
        for (engine::Button* button : {Screen()->exitButton.Get(), Screen()->fishUpgradeButton.Get(),
                                       Screen()->autoCollectButton.Get()}) {
            ASSERT_NE(button, nullptr);
            SCOPED_TRACE(button->gameObject().name());
            const engine::Rect rect = engine::RectTransformUtility::ScreenRect(
                dynamic_cast<engine::RectTransform&>(button->transform()));
            // rect.y is the button's lower edge, measured up from the bottom of the screen, so it
            // must reach at least the banner's height.
            EXPECT_GE(rect.y, banner) << "a button under the ad strip cannot be tapped";
            EXPECT_LE(rect.y + rect.height, static_cast<float>(height));
        }
    }
}
