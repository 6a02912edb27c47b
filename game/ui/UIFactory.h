#pragma once
// Small builders for the game's screens: rectangles placed by anchors, and the common
// widgets in the game's look (rounded panels, bold readable text, chunky buttons).

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"

namespace UIFactory {

// The game's palette.
namespace Palette {
inline const engine::Color Navy{0.07f, 0.16f, 0.33f, 1.0f};
inline const engine::Color DeepSea{0.02f, 0.33f, 0.72f, 1.0f};
inline const engine::Color Lagoon{0.05f, 0.62f, 0.92f, 1.0f};
inline const engine::Color Foam{0.93f, 0.98f, 1.0f, 1.0f};
inline const engine::Color Sun{1.0f, 0.78f, 0.16f, 1.0f};
inline const engine::Color Coral{1.0f, 0.42f, 0.35f, 1.0f};
inline const engine::Color Leaf{0.0f, 0.80f, 0.41f, 1.0f};
inline const engine::Color Shadow{0.0f, 0.05f, 0.15f, 0.45f};
inline const engine::Color Ink{0.02f, 0.10f, 0.26f, 0.95f};      // outlines of text over the sea
inline const engine::Color Dim{0.0f, 0.04f, 0.12f, 0.62f};       // behind an open popup
inline const engine::Color CardEdge{0.62f, 0.80f, 0.93f, 1.0f};  // rim of the popup cards
inline const engine::Color Pill{0.02f, 0.12f, 0.30f, 0.72f};     // counters of the currency bar
inline const engine::Color Gold{1.0f, 0.86f, 0.30f, 1.0f};
inline const engine::Color GemPink{1.0f, 0.45f, 0.78f, 1.0f};
}  // namespace Palette

// The toolkit's drawn sprites, painted once per look and shared through the sprite
// registry ("Sprites/UIKit/..."), so building many screens does not repaint them.
namespace Shared {
std::shared_ptr<engine::Sprite> RoundedRect(const engine::RoundedRectStyle& style);
std::shared_ptr<engine::Sprite> SoftShadow(float radius, float blur, float opacity);
std::shared_ptr<engine::Sprite> Circle(float diameter);
std::shared_ptr<engine::Sprite> Ring(float diameter, float thickness);
std::shared_ptr<engine::Sprite> Gradient(const engine::Color& bottom, const engine::Color& top);
std::shared_ptr<engine::Sprite> Coin(float size);
std::shared_ptr<engine::Sprite> Gem(float size);
std::shared_ptr<engine::Sprite> Star(float size);
std::shared_ptr<engine::Sprite> Arrow(float size);
std::shared_ptr<engine::Sprite> Cross(float size);
std::shared_ptr<engine::Sprite> FishSilhouette(float size);
// The sprite registered under "Sprites/UIKit/<key>", painted by `paint` the first time.
std::shared_ptr<engine::Sprite> Get(const std::string& key,
                                    const std::function<std::shared_ptr<engine::Sprite>()>& paint);
}  // namespace Shared

struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.0f, 0.0f};
    engine::Vector2 size{100.0f, 100.0f};

    static Placement Stretch(float inset = 0.0f);
    static Placement Centered(float x, float y, float width, float height);
    // Along the top edge, hanging `fromTop` below it.
    static Placement Top(float fromTop, float width, float height);
    static Placement Bottom(float fromBottom, float width, float height);
};

engine::RectTransform& Rect(engine::GameObject& object);
engine::GameObject* Create(const std::string& name, engine::Transform* parent, const Placement& placement);
void Place(engine::GameObject& object, const Placement& placement);

engine::Image* AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                        const engine::Color& color, engine::ImageType type = engine::ImageType::Simple);
// A rounded panel with the given fill colour (sliced, so any size keeps round corners).
engine::Image* AddPanel(engine::GameObject& object, const engine::Color& color, float radius = 28.0f);
// A rounded panel with a rim of another colour drawn inside its edge.
engine::Image* AddBorderedPanel(engine::GameObject& object, const engine::Color& fill,
                                const engine::Color& rim, float radius, float rimWidth);
// Bold text with a dark outline and a drop shadow: readable over sea, sky and panels.
engine::Text* AddNumberText(engine::GameObject& object, const std::string& text, float size,
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Text* AddText(engine::GameObject& object, const std::string& text, float size,
                      const engine::Color& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);
// Lets a label that does not fit its box shrink until it does, down to `smallestShare` of
// its size, instead of losing the words that overflow. Titles and button labels use it.
void ShrinkToFit(engine::Text& text, float smallestShare = 0.45f);
// A chunky rounded button with a bold label that shrinks to fit; returns the button.
engine::Button* CreateButton(const std::string& name, engine::Transform* parent, const Placement& placement,
                             const std::string& label, const engine::Color& color);

// Every button that starts a rewarded ad looks and reads the same, so a player knows before
// tapping: the play mark and AdWord.
inline constexpr const char* AdWord = "WATCH AD";
std::shared_ptr<engine::Sprite> AdMark();
engine::Button* CreateAdButton(const std::string& name, engine::Transform* parent, const Placement& placement,
                               const engine::Color& color);
// The play mark and AdWord side by side on `face`, sized to its height, or the word under
// the mark when `width` (if known) leaves too little room beside it; returns the word.
engine::Text* AddAdCaption(engine::GameObject& face, float height, float width = 0.0f);

}  // namespace UIFactory
