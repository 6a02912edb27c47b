/*
 * Lays out marked-up text with a regular and an optional bold face, then emits one textured quad
 * per visible glyph. Measuring and drawing share the same path of resolving fonts, parsing,
 * filling the settings and building the layout, which keeps sizes and output consistent. Populate
 * runs that path at the scale of the draw context, fills the glyph atlases, and then draws shadow,
 * outline and text in turn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Succeeds when the regular face loads. A null bold is allowed, and drawing then uses the regular
// face for bold characters.
bool Text::ResolveFonts(Font*& regular, Font*& bold) {
    regular = Font::Load(fontPath).get();  // the cache keeps the faces alive
    bold = boldFontPath.empty() ? nullptr : Font::Load(boldFontPath).get();
    return regular != nullptr;
}

float Text::CanvasScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

TextLayoutSettings Text::Settings(float pixelScale) const {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.allBold = fontStyle == FontStyle::Bold;
    // Zero or less means the scale of the canvas; the preferred sizes rely on this by passing 0.
    s.pixelScale = pixelScale > 0.0f ? pixelScale : CanvasScale();
    return s;
}

TextLayoutResult Text::Layout(float pixelScale) {
    Font *regular = nullptr, *bold = nullptr;
    if (!ResolveFonts(regular, bold)) return {};
    return TextLayout::Build(RichText::Parse(text, supportRichText), *regular, bold, Settings(pixelScale),
                             rectTransform().rect());
}

float Text::preferredWidth() {
    Font *regular = nullptr, *bold = nullptr;
    if (!ResolveFonts(regular, bold)) return 0.0f;
    TextLayoutSettings s = Settings(0.0f);
    // Wrapping and best fit would tie the result to the current rectangle, while the preferred
    // width is that of the unwrapped text at its set font size.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    return TextLayout::Build(RichText::Parse(text, supportRichText), *regular, bold, s,
                             rectTransform().rect())
        .width;
}

// Horizontal overflow is kept as set, so wrapped text is measured at the rectangle's present
// width. Set the width before asking for the height.
float Text::preferredHeight() {
    Font *regular = nullptr, *bold = nullptr;
    if (!ResolveFonts(regular, bold)) return 0.0f;
    TextLayoutSettings s = Settings(0.0f);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    return TextLayout::Build(RichText::Parse(text, supportRichText), *regular, bold, s,
                             rectTransform().rect())
        .height;
}

void Text::Populate(const UIDrawContext& context) {
    if (text.empty()) return;
    Font *regular = nullptr, *bold = nullptr;
    if (!ResolveFonts(regular, bold)) return;
    // A positive value is needed for the division below, and it keeps Settings from falling back
    // to the canvas scale.
    float pixelScale = context.canvasScale > 0.0f ? context.canvasScale : 1.0f;
    TextLayoutResult layout = TextLayout::Build(RichText::Parse(text, supportRichText), *regular, bold,
                                                Settings(pixelScale), rectTransform().rect());
    if (layout.glyphs.empty()) return;
    bool allBold = fontStyle == FontStyle::Bold;
    auto faceOf = [&](const RichChar& c) -> Font& { return (c.bold || allBold) && bold ? *bold : *regular; };
    // Rasterise first: a new glyph may grow the atlas and move every texture coordinate.
    for (const LaidOutGlyph& g : layout.glyphs)
        faceOf(g.character).Atlas(layout.pixelSize).Glyph(g.character.codepoint);

    // Glyphs are pixel-exact when the text is not rotated: snap each pen to a whole screen pixel.
    const Matrix4& m = context.toScreen;
    // These entries are the y part of the x axis and the x part of the y axis; both vanish without
    // rotation or skew.
    bool axisAligned = std::abs(m[0][1]) < 1e-6f && std::abs(m[1][0]) < 1e-6f;
    // Glyph sizes are in atlas pixels: at scale 2 a glyph 20 pixels wide covers 10 units.
    float toUnits = 1.0f / pixelScale;
    auto emitPass = [&](const Vector2& offset, const Color& tintColor, bool useTagColors) {
        for (const LaidOutGlyph& g : layout.glyphs) {
            FontAtlas& atlas = faceOf(g.character).Atlas(layout.pixelSize);
            const GlyphInfo& info = atlas.Glyph(g.character.codepoint);
            // Characters without a picture, such as spaces, have already moved the pens in the
            // layout and need no quad.
            if (!info.valid || info.width == 0) continue;
            // A tag replaces the tint's colour but still fades with it: tag alpha 0.5 under tint
            // alpha 0.5 gives 0.25. Shadow and outline passes ignore tag colours.
            Color base = useTagColors && g.character.hasColor
                             ? Color(g.character.color.r, g.character.color.g, g.character.color.b,
                                     g.character.color.a * tintColor.a)
                             : tintColor;
            Color c = DrawColor(context, base);
            if (c.a <= 0.0f) continue;
            Vector2 pen = g.pen + offset;
            Vector4 screenPen = m * Vector4(pen.x, pen.y, 0.0f, 1.0f);
            Vector2 snap(0.0f);
            // A pen at 10.3 gets a snap of -0.3. All four corners shift by the same amount, so the
            // glyph keeps its size.
            if (axisAligned)
                snap = Vector2(std::round(screenPen.x) - screenPen.x, std::round(screenPen.y) - screenPen.y);
            float x0 = pen.x + static_cast<float>(info.offsetX) * toUnits;
            float x1 = x0 + static_cast<float>(info.width) * toUnits;
            // Local y points up while offsetY counts down from the pen, hence the subtraction. y1
            // is the top edge.
            float y1 = pen.y - static_cast<float>(info.offsetY) * toUnits;
            float y0 = y1 - static_cast<float>(info.height) * toUnits;
            Vector2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            Vector2 screen[4];
            for (int i = 0; i < 4; ++i) {
                Vector4 p = m * Vector4(local[i].x, local[i].y, 0.0f, 1.0f);
                screen[i] = Vector2(p.x, p.y) + snap;
            }
            float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
            float u0 = static_cast<float>(info.x) / aw, u1 = static_cast<float>(info.x + info.width) / aw;
            // Atlas rows count from the top but v counts from the bottom. In an atlas 256 high, a
            // glyph at y = 64 with height 32 spans v from 0.625 to 0.75.
            float vTop = 1.0f - static_cast<float>(info.y) / ah;
            float vBottom = 1.0f - static_cast<float>(info.y + info.height) / ah;
            // Same corner order as local: bottom-left, top-left, top-right, bottom-right. Changing
            // one without the other would distort the glyph.
            Vector2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
            context.drawList->AddQuad(atlas.texture(), screen, uvs, c);
        }
    };
    // The passes are added back to front, so the text itself lands on top.
    if (shadow) emitPass(shadowOffset, shadowColor, false);
    if (outline) {
        static constexpr float Directions[8][2] = {{1, 0},
                                                   {-1, 0},
                                                   {0, 1},
                                                   {0, -1},
                                                   {0.7071f, 0.7071f},
                                                   {-0.7071f, 0.7071f},
                                                   {0.7071f, -0.7071f},
                                                   {-0.7071f, -0.7071f}};
        // The diagonals use 0.7071 so that all eight copies lie equally far out: a width of 2
        // gives about (1.41, 1.41).
        for (const auto& d : Directions) emitPass(Vector2(d[0], d[1]) * outlineWidth, outlineColor, false);
    }
    emitPass(Vector2(0.0f), color, true);
}

}  // namespace engine
