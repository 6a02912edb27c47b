/*
 * Turns a string into a textured quad in the world. SetText stores the text and calls Paint, which
 * measures the lines, copies the font's glyph coverage into a pixel buffer, hands the rim and
 * colour work to the texture as a deferred painter, and sizes the quad from the same pixel counts.
 * CanvasRect relies on the size Paint left, so it fails until a text has been painted.
 */
#include "game/ui/WorldLabel.h"

#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "game/ui/UIFollow.h"

namespace {
constexpr int kPixelSize = 64;  // glyph size painted into the texture
constexpr int kRim = 4;         // pixels of the dark rim around the letters
// Margin on each side: the rim's 4 pixels plus 2 spare, so the rim of an outer letter has room.
constexpr int kPad = kRim + 2;

std::vector<std::u32string> SplitLines(const std::string& text) {
    // Labels are plain ASCII ("STAGE 12", "GO TO\nSTAGE 3"); other bytes are drawn as they decode.
    std::vector<std::u32string> lines(1);
    for (unsigned char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char32_t>(c));
    }
    return lines;
}
}  // namespace

void WorldLabel::SetText(const std::string& newText) {
    // The texture test lets the first call paint even if the text equals the stored one. After
    // that, a new colour or `lineHeight` shows only once the text changes too.
    if (texture && newText == text) return;
    text = newText;
    Paint();
}

void WorldLabel::Paint() {
    std::shared_ptr<engine::Font> font = engine::Font::Default(true);
    // Without a font the text is stored but not painted; while there is no texture, the same
    // SetText call tries again.
    if (!font) return;
    engine::FontAtlas& atlas = font->Atlas(kPixelSize);
    const float size = static_cast<float>(kPixelSize);
    const std::vector<std::u32string> lines = SplitLines(text);
    const int lineStep = static_cast<int>(font->LineHeight(size) + 0.5f);
    const int ascent = static_cast<int>(font->Ascent(size) + 0.5f);
    std::vector<float> lineWidths;
    // Starts at 1, so a text without width still gets a texture 1 + 12 = 13 pixels wide.
    float widest = 1.0f;
    for (const std::u32string& line : lines) {
        float w = 0.0f;
        for (size_t i = 0; i < line.size(); ++i) {
            w += font->Advance(line[i], size);
            // Kerning applies between neighbours only. The drawing loop below advances the same
            // way, which keeps the measured width and the drawn line in step.
            if (i + 1 < line.size()) w += font->Kerning(line[i], line[i + 1], size);
        }
        lineWidths.push_back(w);
        widest = std::max(widest, w);
    }
    const int w = static_cast<int>(widest) + 2 * kPad;
    const int h = lineStep * static_cast<int>(lines.size()) + 2 * kPad;
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        // With a widest line of 200 pixels, a line of 120 starts at 6 + 40 = 46.
        float pen = kPad + (widest - lineWidths[l]) * 0.5f;  // centred lines
        const int baseline = kPad + static_cast<int>(l) * lineStep + ascent;
        for (size_t i = 0; i < line.size(); ++i) {
            const engine::GlyphInfo glyph = atlas.Glyph(line[i]);
            for (int row = 0; row < glyph.height; ++row)
                for (int col = 0; col < glyph.width; ++col) {
                    int x = static_cast<int>(pen) + glyph.offsetX + col, y = baseline + glyph.offsetY + row;
                    // Glyph offsets can reach past the measured box; such pixels are dropped
                    // rather than written outside the buffer.
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    uint8_t& to =
                        coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                    // The larger coverage wins, so where kerned glyphs overlap, the faint edge of
                    // one does not erase the other.
                    to = std::max(to, atlas.Coverage(glyph.x + col, glyph.y + row));
                }
            pen += font->Advance(line[i], size);
            if (i + 1 < line.size()) pen += font->Kerning(line[i], line[i + 1], size);
        }
    }
    // The rim and the colours wait for the first read of the pixels: a run that draws nothing
    // (headless) never pays for them. The colours are the ones of this call.
    auto paint = [coverage = std::move(coverage), w, h, rimColor = rimColor, color = color]() {
        // The rim: the letters grown by kRim pixels, drawn under them in the rim colour.
        std::vector<uint8_t> rim(coverage.size(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t most = 0;
                // Full coverage cannot be beaten, so the search stops after the row that finds it.
                for (int dy = -kRim; dy <= kRim && most < 255; ++dy)
                    for (int dx = -kRim; dx <= kRim; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        // Keeps a disc, not a square, so the rim has rounded corners: offset (2,
                        // 3) gives 13 and counts, (3, 3) gives 18, over 16, and does not.
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > kRim * kRim)
                            continue;
                        most = std::max(most, coverage[static_cast<size_t>(sy) * static_cast<size_t>(w) +
                                                       static_cast<size_t>(sx)]);
                    }
                rim[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = most;
            }
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (size_t i = 0; i < coverage.size(); ++i) {
            const float letter = coverage[i] / 255.0f, edge = rim[i] / 255.0f;
            // Half-covered edge pixels blend from the rim colour into the letter colour, while the
            // alpha below takes the stronger of the two and stays solid under the letter's soft
            // edge.
            const engine::Color c = engine::LerpColor(rimColor, color, letter);
            rgba[i * 4 + 0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
            rgba[i * 4 + 1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
            rgba[i * 4 + 2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
            rgba[i * 4 + 3] = static_cast<uint8_t>(std::max(letter, edge) * 255.0f + 0.5f);
        }
        return rgba;
    };
    // The painter owns copies of the coverage and colours and keeps no pointer to the label, so it
    // can run after the label has changed or gone.
    texture = std::make_shared<engine::Texture>(w, h, engine::Texture::Painter(std::move(paint)));

    // Scaled by the line step, not the full height, so the padding comes on top of `lineHeight`:
    // at 1.2 units, a step of 80 and h = 92 give 1.38.
    const float worldHeight = lineHeight * static_cast<float>(h) / static_cast<float>(lineStep);
    width = worldHeight * static_cast<float>(w) / static_cast<float>(h);
    height = worldHeight;
    // The mesh and the material are made once and refilled on later paints; the texture is new
    // each time.
    if (!quad) quad = std::make_shared<engine::Mesh>();
    const float hw = width * 0.5f, hh = worldHeight * 0.5f;
    quad->vertices = {{-hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}, {hw, -hh, 0.0f}};
    quad->normals.assign(4, engine::Vector3(0.0f, 0.0f, -1.0f));
    quad->colors.assign(4, engine::Color(1, 1, 1, 1));
    quad->uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    quad->MarkChanged();
    if (!material) {
        material = engine::Material::Create(engine::MaterialKind::Unlit);
        material->name = "WorldLabel";
        material->transparent = true;
        material->doubleSided = true;
    }
    material->texture = texture;
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
    renderer->mesh = quad;
    renderer->material = material;
}

bool WorldLabel::CanvasRect(engine::Rect& out) const {
    // Both sizes are 0 until the first paint.
    if (width <= 0.0f || height <= 0.0f) return false;
    const float hw = width * 0.5f, hh = height * 0.5f;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vector3& corner : {engine::Vector3(-hw, -hh, 0.0f), engine::Vector3(-hw, hh, 0.0f),
                                          engine::Vector3(hw, hh, 0.0f), engine::Vector3(hw, -hh, 0.0f)}) {
        engine::Vector2 point;
        // A single corner that cannot be projected fails the call before `out` is written.
        if (!UIFollow::CanvasPoint(transform().TransformPoint(corner), point)) return false;
        minX = std::min(minX, point.x), maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y), maxY = std::max(maxY, point.y);
    }
    out = engine::Rect{minX, minY, maxX - minX, maxY - minY};
    return true;
}
