/*
 * Builds UI objects in code: a Placement says where a rectangle sits, Create makes the object in
 * the current scene and applies it, and the Add functions attach image or text components to it.
 * CreateButton and CreateAdButton chain these steps into whole widgets and hand back the button
 * with no action bound. Drawn sprites go through Shared::Get, which paints a picture on its first
 * request and afterwards returns the registered one. That registry is the state the builders
 * share, so equal looks use one sprite object.
 */
#include "game/ui/UIFactory.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/ui/ProceduralSprites.h"
#include "game/ui/GemIcon.h"
#include "game/ui/IconPainter.h"

namespace UIFactory {

namespace Shared {
namespace {
// Puts an underscore before each value so that neighbours cannot run together: {30, 0, 2} gives
// "_30_0_2". The stream prints six significant digits by default, so values differing only beyond
// that share a key.
std::string Key(std::initializer_list<float> values) {
    std::ostringstream out;
    for (float v : values) out << '_' << v;
    return out.str();
}
std::string Key(const engine::Color& c) {
    return Key({c.r, c.g, c.b, c.a});
}
}  // namespace

// The key has to carry every input that changes the picture, because a hit returns the registered
// sprite without calling paint. Paint runs before this returns and is not kept, which is why
// callers may capture their parameters by reference.
std::shared_ptr<engine::Sprite> Get(const std::string& key,
                                    const std::function<std::shared_ptr<engine::Sprite>()>& paint) {
    std::string path = "Sprites/UIKit/" + key;
    if (engine::Sprites::Exists(path)) return engine::Sprites::Load(path);
    std::shared_ptr<engine::Sprite> sprite = paint();
    engine::Sprites::Register(path, sprite);
    return sprite;
}

// A style field that affects the drawing must also appear in this key, or two different styles
// would end up with the same sprite.
std::shared_ptr<engine::Sprite> RoundedRect(const engine::RoundedRectStyle& style) {
    return Get("RoundedRect" + Key({style.radius, style.borderWidth, style.resolution}) + Key(style.fill) +
                   Key(style.border),
               [&] { return engine::ProceduralSprites::RoundedRect(style); });
}
std::shared_ptr<engine::Sprite> SoftShadow(float radius, float blur, float opacity) {
    return Get("SoftShadow" + Key({radius, blur, opacity}),
               [&] { return engine::ProceduralSprites::SoftShadow(radius, blur, opacity); });
}
std::shared_ptr<engine::Sprite> Circle(float diameter) {
    return Get("Circle" + Key({diameter}), [&] { return engine::ProceduralSprites::Circle(diameter); });
}
std::shared_ptr<engine::Sprite> Ring(float diameter, float thickness) {
    return Get("Ring" + Key({diameter, thickness}),
               [&] { return engine::ProceduralSprites::Ring(diameter, thickness); });
}
std::shared_ptr<engine::Sprite> Gradient(const engine::Color& bottom, const engine::Color& top) {
    return Get("Gradient" + Key(bottom) + Key(top),
               [&] { return engine::ProceduralSprites::Gradient(bottom, top); });
}
std::shared_ptr<engine::Sprite> Coin(float size) {
    return Get("Coin" + Key({size}), [&] { return engine::ProceduralSprites::Coin(size); });
}
std::shared_ptr<engine::Sprite> Gem(float size) {
    return Get("Gem" + Key({size}), [&] { return GemIcon::Paint(size); });
}
std::shared_ptr<engine::Sprite> Star(float size) {
    return Get("Star" + Key({size}), [&] { return engine::ProceduralSprites::Star(size); });
}
std::shared_ptr<engine::Sprite> Arrow(float size) {
    return Get("Arrow" + Key({size}), [&] { return engine::ProceduralSprites::Arrow(size); });
}
std::shared_ptr<engine::Sprite> Cross(float size) {
    return Get("Cross" + Key({size}), [&] { return engine::ProceduralSprites::Cross(size); });
}
std::shared_ptr<engine::Sprite> FishSilhouette(float size) {
    return Get("FishSilhouette" + Key({size}),
               [&] { return engine::ProceduralSprites::FishSilhouette(size); });
}
}  // namespace Shared

// With the anchors on opposite corners, size is added to the parent's size instead of standing
// alone. An inset of 8 gives -16, which leaves 8 free on each side because the pivot is central.
Placement Placement::Stretch(float inset) {
    Placement p;
    p.anchorMin = engine::Vector2(0.0f);
    p.anchorMax = engine::Vector2(1.0f);
    p.size = engine::Vector2(-2.0f * inset);
    return p;
}

Placement Placement::Centered(float x, float y, float width, float height) {
    Placement p;
    p.position = engine::Vector2(x, y);
    p.size = engine::Vector2(width, height);
    return p;
}

// The pivot lies on the rectangle's own top edge, so fromTop measures the gap to that edge
// whatever the height. Y grows upwards, hence the minus sign.
Placement Placement::Top(float fromTop, float width, float height) {
    Placement p;
    p.anchorMin = p.anchorMax = engine::Vector2(0.5f, 1.0f);
    p.pivot = engine::Vector2(0.5f, 1.0f);
    p.position = engine::Vector2(0.0f, -fromTop);
    p.size = engine::Vector2(width, height);
    return p;
}

Placement Placement::Bottom(float fromBottom, float width, float height) {
    Placement p;
    p.anchorMin = p.anchorMax = engine::Vector2(0.5f, 0.0f);
    p.pivot = engine::Vector2(0.5f, 0.0f);
    p.position = engine::Vector2(0.0f, fromBottom);
    p.size = engine::Vector2(width, height);
    return p;
}

// The cast is unchecked: the object must have been created with a RectTransform, as those from
// Create are.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

void Place(engine::GameObject& object, const Placement& placement) {
    engine::RectTransform& rect = Rect(object);
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.position;
    rect.sizeDelta = placement.size;
}

// Needs a current scene, since the pointer is used without a check.
engine::GameObject* Create(const std::string& name, engine::Transform* parent, const Placement& placement) {
    engine::GameObject* object = engine::Scene::Current()->CreateUIObject(name, parent);
    Place(*object, placement);
    return object;
}

engine::Image* AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                        const engine::Color& color, engine::ImageType type) {
    auto* image = object.AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->type = type;
    return image;
}

// The colour is applied as the image's tint and stays out of the style, so panels of one radius
// share a single sprite whatever their colour.
engine::Image* AddPanel(engine::GameObject& object, const engine::Color& color, float radius) {
    engine::RoundedRectStyle style;
    style.radius = radius;
    return AddImage(object, Shared::RoundedRect(style), color, engine::ImageType::Sliced);
}

// One tint cannot give two colours, so fill and rim are painted into the sprite and the tint stays
// white. Each new combination of colours and sizes therefore registers another sprite.
engine::Image* AddBorderedPanel(engine::GameObject& object, const engine::Color& fill,
                                const engine::Color& rim, float radius, float rimWidth) {
    engine::RoundedRectStyle style;
    style.radius = radius;
    style.borderWidth = rimWidth;
    style.fill = fill;
    style.border = rim;
    return AddImage(object, Shared::RoundedRect(style), engine::Color(1, 1, 1, 1), engine::ImageType::Sliced);
}

engine::Text* AddNumberText(engine::GameObject& object, const std::string& text, float size,
                            engine::TextAnchor alignment) {
    engine::Text* label = AddText(object, text, size, Palette::Foam, alignment, true);
    label->outline = true;
    label->outlineColor = Palette::Ink;
    // The outline is 7% of the font size but at least 2: size 50 gives 3.5, while size 20 would
    // give 1.4 and is raised to 2.
    label->outlineWidth = std::max(2.0f, size * 0.07f);
    label->shadow = true;
    label->shadowOffset = engine::Vector2(0.0f, -size * 0.08f);
    return label;
}

engine::Text* AddText(engine::GameObject& object, const std::string& text, float size,
                      const engine::Color& color, engine::TextAnchor alignment, bool bold) {
    auto* label = object.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    // Keeps the label from catching taps meant for the button under it.
    label->raycastTarget = false;
    return label;
}

// The font size is 42% of placement.size.y, so the placement needs a real height; one from Stretch
// carries zero or a negative size here.
engine::Button* CreateButton(const std::string& name, engine::Transform* parent, const Placement& placement,
                             const std::string& label, const engine::Color& color) {
    engine::GameObject* object = Create(name, parent, placement);
    AddPanel(*object, color, 30.0f);
    auto* button = object->AddComponent<engine::Button>();
    engine::GameObject* caption = Create("Label", &object->transform(), Placement::Stretch(8.0f));
    engine::Text* text = AddText(*caption, label, placement.size.y * 0.42f, Palette::Foam);
    text->shadow = true;
    ShrinkToFit(*text);
    return button;
}

// Reads the current fontSize, so call it after the size is set. Size 42 with a share of 0.45 may
// shrink to 18. The maximum is kept at 1 or more so that the clamp's bounds stay in order.
void ShrinkToFit(engine::Text& text, float smallestShare) {
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = std::max(1, static_cast<int>(std::floor(text.fontSize)));
    text.resizeTextMinSize =
        std::clamp(static_cast<int>(std::floor(text.fontSize * smallestShare)), 1, text.resizeTextMaxSize);
}

std::shared_ptr<engine::Sprite> AdMark() {
    return Shared::Get("AdMark", [] {
        IconPainter p;
        const engine::Color ink{0.05f, 0.12f, 0.28f, 1.0f}, white{1.0f, 1.0f, 1.0f, 1.0f};
        // Painting order matters: the smaller white box covers the middle of the dark one and
        // leaves a rim, then the triangle goes on top.
        p.Box(engine::Vector2(0.5f), engine::Vector2(0.46f, 0.34f), 0.1f, ink);
        p.Box(engine::Vector2(0.5f), engine::Vector2(0.40f, 0.28f), 0.07f, white);
        p.Polygon({{0.40f, 0.32f}, {0.40f, 0.68f}, {0.68f, 0.5f}}, engine::Color(1.0f, 0.55f, 0.12f, 1.0f));
        return p.Paint(48.0f, "AdMark");
    });
}

engine::Text* AddAdCaption(engine::GameObject& face, float height, float width) {
    const float markSize = std::min(60.0f, height * 0.62f);
    const float fontSize = height * 0.40f;
    // A face too narrow for the word beside the mark (a tall card button) stacks them: the
    // word stays whole instead of breaking inside itself.
    const float wordWidth = fontSize * 0.66f * 8.0f;
    // A width of 0 means unknown and keeps the two side by side. At height 100 the mark is 60 and
    // the word is estimated at 211, eight characters of 0.66 of the font size. Stacking starts
    // when less than 60% of that remains, about 127, so a width of 200 stacks and 300 does not.
    const bool stacked = width > 0.0f && width - markSize - 28.0f < wordWidth * 0.6f;
    Placement mark;
    mark.anchorMin = mark.anchorMax = engine::Vector2(0.0f, 0.5f);
    mark.pivot = engine::Vector2(0.0f, 0.5f);
    mark.position = engine::Vector2(12.0f, 0.0f);
    mark.size = engine::Vector2(markSize, markSize);
    // Shares of the height keep the stacked parts apart: at height 100 the mark covers 8 to 52
    // from the top and the word 56 to 92.
    if (stacked) {
        const float size = height * 0.44f;
        mark.anchorMin = mark.anchorMax = mark.pivot = engine::Vector2(0.5f, 1.0f);
        mark.position = engine::Vector2(0.0f, -height * 0.08f);
        mark.size = engine::Vector2(size, size);
    }
    engine::GameObject* icon = Create("AdMark", &face.transform(), mark);
    engine::Image* image = AddImage(*icon, AdMark(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    image->raycastTarget = false;
    image->preserveAspect = true;
    Placement words = Placement::Stretch();
    // The box stretches with the face, and this shift and the reduced width make room for the
    // mark. With a mark of 60, which spans 12 to 72, the word starts at 82 and ends 6 short of the
    // right edge.
    words.position = engine::Vector2(markSize * 0.5f + 8.0f, 0.0f);
    words.size = engine::Vector2(-markSize - 28.0f, -8.0f);
    if (stacked) {
        words.anchorMin = engine::Vector2(0.0f, 0.0f);
        words.anchorMax = engine::Vector2(1.0f, 0.0f);
        words.pivot = engine::Vector2(0.5f, 0.0f);
        words.position = engine::Vector2(0.0f, height * 0.08f);
        words.size = engine::Vector2(-12.0f, height * 0.36f);
    }
    engine::GameObject* caption = Create("Label", &face.transform(), words);
    engine::Text* text = AddText(*caption, AdWord, stacked ? height * 0.28f : fontSize, Palette::Foam);
    text->shadow = true;
    text->raycastTarget = false;
    // A lower floor than the default, because the side-by-side layout is accepted even when the
    // word has only about 60% of its estimated width.
    ShrinkToFit(*text, 0.3f);
    return text;
}

engine::Button* CreateAdButton(const std::string& name, engine::Transform* parent, const Placement& placement,
                               const engine::Color& color) {
    engine::GameObject* object = Create(name, parent, placement);
    AddPanel(*object, color, 30.0f);
    auto* button = object->AddComponent<engine::Button>();
    // The caption is laid out from the placement's numbers, so they must be the button's real
    // size; a width of zero or less would rule out stacking.
    AddAdCaption(*object, placement.size.y, placement.size.x);
    return button;
}

}  // namespace UIFactory
