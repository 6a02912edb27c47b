/*
 * Lays out the loading screen, moves its bar, and paints the same picture into a pixel buffer.
 * Build creates the widgets and keeps handles to those that change; Update polls Session each
 * frame and either eases the bar or, after a fatal error, fills and shows the error panel.
 * PaintSplash touches no widget and shares only colours, layout constants and texts with Build. A
 * change to those reaches both pictures, while a number written directly in Build has to be
 * matched by hand.
 */
#include "game/ui/UILoading.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/PixelCanvas.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/play/Session.h"
#include "game/ui/UIFactory.h"

using namespace UIFactory;

namespace {
// The screen's look, in canvas units (720 x 1280; centred pieces from the middle, y up).
// The widgets and the splash picture painted before GL exists share it.
const engine::Color kGlowColor{0.3f, 0.75f, 1.0f, 0.18f};
const engine::Color kSubtitleColor{0.75f, 0.9f, 1.0f, 1.0f};
const engine::Color kTrackColor{0.0f, 0.08f, 0.2f, 0.55f};
const engine::Color kStatusColor{0.8f, 0.92f, 1.0f, 1.0f};
constexpr float kGlowY = 230, kGlowSize = 620;
constexpr float kBadgeY = 300, kBadgeSize = 190, kFishSize = 130;
constexpr float kTitleY = 110, kTitleSize = 96;
constexpr float kSubtitleY = 30, kSubtitleSize = 30;
// The distance is to the track's bottom edge, and the radius is half the height, so the ends are
// fully round.
constexpr float kTrackFromBottom = 220, kTrackWidth = 520, kTrackHeight = 44, kTrackRadius = 22;
constexpr float kStatusFromBottom = 160, kStatusSize = 28;
const char* const kTitle = "Reel Harbor";
// The escapes are the UTF-8 bytes of a middle dot. The space after each one matters: a hex digit
// there would be read as part of the escape.
const char* const kSubtitle = "catch  \xC2\xB7  sell  \xC2\xB7  grow your fleet";
const char* const kLoadingText = "Loading...";
}  // namespace

void UILoading::Build() {
    engine::Transform* root = &transform();
    engine::GameObject* background = Create("Background", root, Placement::Stretch());
    AddImage(*background, UIFactory::Shared::Gradient(Palette::DeepSea, Palette::Navy), engine::Color());

    engine::GameObject* glow = Create("Glow", root, Placement::Centered(0, kGlowY, kGlowSize, kGlowSize));
    AddImage(*glow, UIFactory::Shared::Circle(256), kGlowColor);

    engine::GameObject* badge =
        Create("Badge", root, Placement::Centered(0, kBadgeY, kBadgeSize, kBadgeSize));
    AddImage(*badge, UIFactory::Shared::Circle(kBadgeSize), Palette::Sun);
    // A child of the badge, so (0, 0) centres it there and it moves with the badge.
    engine::GameObject* fish =
        Create("Fish", &badge->transform(), Placement::Centered(0, 0, kFishSize, kFishSize));
    AddImage(*fish, UIFactory::Shared::FishSilhouette(kFishSize), Palette::Navy);

    engine::GameObject* title = Create("Title", root, Placement::Centered(0, kTitleY, 680, 130));
    engine::Text* titleText = AddText(*title, kTitle, kTitleSize, Palette::Foam);
    titleText->shadow = true;
    titleText->outline = true;
    titleText->outlineColor = engine::Color(0.02f, 0.12f, 0.3f, 0.9f);
    titleText->outlineWidth = 4.0f;
    engine::GameObject* subtitle = Create("Subtitle", root, Placement::Centered(0, kSubtitleY, 680, 50));
    AddText(*subtitle, kSubtitle, kSubtitleSize, kSubtitleColor, engine::TextAnchor::MiddleCenter, false);

    engine::GameObject* track =
        Create("ProgressTrack", root, Placement::Bottom(kTrackFromBottom, kTrackWidth, kTrackHeight));
    AddPanel(*track, kTrackColor, kTrackRadius);
    // An inset of 6 on each side leaves 44 - 12 = 32 units of height, so the radius of 16 rounds
    // the ends like the track's.
    engine::GameObject* fill = Create("ProgressFill", &track->transform(), Placement::Stretch(6.0f));
    engine::Image* fillImage = AddPanel(*fill, Palette::Sun, 16.0f);
    // A filled image shows part of the full-width picture instead of resizing it, so Update has
    // only the amount to change.
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->SetFillAmount(0.0f);
    barFill = fillImage;

    engine::GameObject* statusObject = Create("Status", root, Placement::Bottom(kStatusFromBottom, 600, 44));
    status = AddText(*statusObject, kLoadingText, kStatusSize, kStatusColor);

    // Centred 250 below the middle and 360 high, the panel spans 210 to 570 units from the bottom
    // of a 1280-unit canvas. That covers the track (220 to 264) but not the status line (160 to
    // 204).
    engine::GameObject* panel = Create("ErrorPanel", root, Placement::Centered(0, -250, 640, 360));
    AddPanel(*panel, engine::Color(0.98f, 0.96f, 0.94f, 1.0f), 32.0f);
    engine::GameObject* heading = Create("Heading", &panel->transform(), Placement::Top(24, 580, 60));
    errorHeading = AddText(*heading, "The game cannot start", 38, Palette::Coral);
    engine::GameObject* detail = Create("Detail", &panel->transform(), Placement::Stretch(30.0f));
    // Replaces the even inset: the box is 60 narrower and 120 shorter than the panel, and moving
    // it down by 30 leaves 90 above and 30 below. The heading ends 24 + 60 = 84 below the panel's
    // top, so the two do not overlap.
    Rect(*detail).sizeDelta = engine::Vector2(-60.0f, -120.0f);
    Rect(*detail).anchoredPosition = engine::Vector2(0.0f, -30.0f);
    errorText = AddText(*detail, "", 24, Palette::Navy, engine::TextAnchor::UpperLeft, false);
    panel->SetActive(false);
    errorPanel = panel;
}

void UILoading::Update() {
    // The session is asked for only once it exists; until then the screen stays as built.
    Session* game = Session::IsInstance() ? Session::instance() : nullptr;
    if (!game) return;
    if (game->FatalError()) {
        if (engine::GameObject* panel = errorPanel.Get(); panel && !panel->activeSelf())
            panel->SetActive(true);
        // Only SaveFailed gets the wording about saving; any other kind is told as a failed start.
        const bool saving = game->FatalKind() == Session::FatalErrorKind::SaveFailed;
        if (engine::Text* heading = errorHeading.Get())
            heading->text = saving ? "Your progress cannot be saved" : "The game cannot start";
        if (engine::Text* text = errorText.Get())
            text->text =
                *game->FatalError() +
                (saving ? "\n\nWhat was saved before is kept. Make room on the disk or let the game write "
                          "its save folder, then start it again."
                        : "\n\nReinstall the game or restore its assets folder.");
        // The status line lies below the panel and would still say that the game is loading, so it
        // is emptied. The return then leaves the bar where it stood.
        if (engine::Text* text = status.Get()) text->text = "";
        return;
    }
    // Ease towards the real progress so the bar glides between load steps.
    float target = game->LoadProgress();
    // Each frame closes a share of the gap, at 60 frames a second 8/60 or about 13%. The cap at 1
    // makes a frame longer than 0.125 s land on the target instead of overshooting it. Unscaled
    // time keeps the bar moving while game time is slowed or stopped.
    shownProgress += (target - shownProgress) * std::min(1.0f, engine::Time::unscaledDeltaTime() * 8.0f);
    // Easing only creeps towards 1, so the last half percent is closed in one step and
    // ShownProgress() can reach exactly 1.
    if (target >= 1.0f && shownProgress > 0.995f) shownProgress = 1.0f;
    // The floor of 0.04 keeps a sliver visible and affects the picture only; shownProgress stays
    // below it.
    if (engine::Image* fill = barFill.Get()) fill->SetFillAmount(std::max(0.04f, shownProgress));
}

std::vector<uint8_t> UILoading::PaintSplash(int width, int height) {
    engine::PixelCanvas canvas(width, height);
    // The canvas fits 720 x 1280 into the picture, as the UI canvas fits it into the screen.
    const float scale = std::min(static_cast<float>(width) / 720.0f, static_cast<float>(height) / 1280.0f);
    // Layout heights grow upwards and picture rows downwards, hence the minus signs. In a 1080 x
    // 1920 picture the scale is 1.5, so the title at 110 units lands on row 960 - 165 = 795.
    const float middleX = static_cast<float>(width) * 0.5f, middleY = static_cast<float>(height) * 0.5f;
    auto x = [&](float units) { return middleX + units * scale; };
    auto y = [&](float unitsUp) { return middleY - unitsUp * scale; };
    auto fromBottom = [&](float units) { return static_cast<float>(height) - units * scale; };

    // Painted back to front, since later calls cover earlier ones.
    canvas.VerticalGradient(Palette::Navy, Palette::DeepSea);
    canvas.Circle(x(0), y(kGlowY), kGlowSize * 0.5f * scale, kGlowColor);
    canvas.Circle(x(0), y(kBadgeY), kBadgeSize * 0.5f * scale, Palette::Sun);
    std::shared_ptr<engine::Sprite> fish = UIFactory::Shared::FishSilhouette(kFishSize);
    // The position is the fish's top left corner: half its size to the left of the badge's centre
    // and half its size above it.
    canvas.Mask(*fish, x(-kFishSize * 0.5f), y(kBadgeY + kFishSize * 0.5f), kFishSize * scale,
                kFishSize * scale, Palette::Navy);
    // The title's outline, as a shadow a few pixels down: enough for a picture shown a moment.
    canvas.Text(kTitle, x(0), y(kTitleY) + 4.0f * scale, kTitleSize * scale,
                engine::Color(0.02f, 0.12f, 0.3f, 0.9f));
    canvas.Text(kTitle, x(0), y(kTitleY), kTitleSize * scale, Palette::Foam);
    canvas.Text(kSubtitle, x(0), y(kSubtitleY), kSubtitleSize * scale, kSubtitleColor, false);
    // The rectangle starts at its top edge, so the height is added to the distance. At scale 1.5
    // that is row 1920 - 264 * 1.5 = 1524, and the track ends at 1590.
    canvas.RoundedRect(x(-kTrackWidth * 0.5f), fromBottom(kTrackFromBottom + kTrackHeight),
                       kTrackWidth * scale, kTrackHeight * scale, kTrackRadius * scale, kTrackColor);
    // 22 is half the 44-unit height of the status box in Build, so the text sits at that box's
    // middle.
    canvas.Text(kLoadingText, x(0), fromBottom(kStatusFromBottom + 22.0f), kStatusSize * scale, kStatusColor);
    return canvas.pixels();
}
