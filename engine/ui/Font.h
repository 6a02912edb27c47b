#pragma once
// A TrueType face (stb_truetype) with glyph atlases rasterised on demand, one per pixel
// size, so text drawn at the canvas scale stays crisp. Fonts are cached by file path; a
// missing or unreadable file logs one error naming it and yields null (text then draws
// nothing).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Font;

// One rasterised glyph: where it sits in the atlas and how it sits on the baseline.
struct GlyphInfo {
    bool valid = false;  // false when the atlas is full
    int x = 0, y = 0;    // top-left corner in the atlas, pixels, y down
    int width = 0, height = 0;
    int offsetX = 0;  // left edge relative to the pen, pixels
    int offsetY = 0;  // top edge relative to the baseline, pixels, y down (negative above)
};

class FontAtlas {
public:
    FontAtlas(const Font& font, int pixelSize);
    int pixelSize() const { return size; }
    // Rasterises the glyph on first use.
    const GlyphInfo& Glyph(char32_t codepoint);
    // The atlas texture with every glyph asked for so far: white, the glyphs' coverage in
    // its alpha (a byte a pixel; the atlas keeps no other copy of the pixels). A new texture
    // when the atlas grows.
    std::shared_ptr<Texture> texture() const { return pixels; }
    int width() const { return atlasWidth; }
    int height() const { return atlasHeight; }
    // A pixel's coverage, 0 outside the atlas; y = 0 is the top row.
    uint8_t Coverage(int x, int y) const;

private:
    bool Reserve(int w, int h, int& x, int& y);
    void Grow();

    const Font& font;
    int size;
    int atlasWidth = 256, atlasHeight = 256;
    std::shared_ptr<Texture> pixels;  // TextureFormat::Coverage8
    std::map<char32_t, GlyphInfo> glyphs;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool fullLogged = false;
};

class Font {
public:
    static constexpr const char* DefaultRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> Default(bool bold = false);
    static void ClearCache();

    explicit Font(std::string fileBytes, std::string path);
    ~Font();
    const std::string& path() const { return filePath; }

    // Metrics in pixels for a font size (the em height in pixels).
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineHeight(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;

    FontAtlas& Atlas(int pixelSize);
    // One glyph's coverage (a byte a pixel, rows top first) and where it sits on the pen
    // (offsetX, offsetY, width, height of `placement`), without an atlas: for text drawn in
    // software. Empty coverage for a glyph with nothing to draw (a space).
    void RasterizeGlyph(char32_t codepoint, float pixelSize, GlyphInfo& placement,
                        std::vector<uint8_t>& coverage) const;

private:
    friend class FontAtlas;
    float Scale(float pixelSize) const;
    struct Face;
    std::string bytes;
    std::string filePath;
    std::unique_ptr<Face> face;
    int ascent = 0, descent = 0, lineGap = 0;
    std::map<int, std::unique_ptr<FontAtlas>> atlases;
};

}  // namespace engine
