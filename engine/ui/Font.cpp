/*
 * Loads TrueType faces, answers metric queries and packs rasterised glyphs into one growing
 * texture per pixel size. Load caches fonts by path, Font::Atlas creates an atlas on first
 * request, and FontAtlas::Glyph asks the font for coverage, reserves a place and writes the
 * pixels. Each atlas refers back to the font that owns it, so a FontAtlas must not be used after
 * its Font is gone.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

struct Font::Face {
    stbtt_fontinfo info{};
};

namespace {
std::map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;  // faces of the process by path; null = failed
    return cache;
}
constexpr int MaxAtlasSide = 2048;
constexpr int GlyphPadding = 1;  // keeps linear filtering from picking up the neighbour
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto& cache = Cache();
    // A cached null is returned as well, so a failed path is neither read nor logged again until
    // ClearCache.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::ifstream file(path, std::ios::binary);
    std::shared_ptr<Font> font;
    if (!file) {
        Log::Error("Font file not found: " + path);
    } else {
        std::stringstream buffer;
        buffer << file.rdbuf();
        font = std::make_shared<Font>(buffer.str(), path);
        if (!font->face) {
            Log::Error("Font file unreadable: " + path);
            font.reset();
        }
    }
    cache[path] = font;
    return font;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    return Load(bold ? DefaultBoldPath : DefaultRegularPath);
}

void Font::ClearCache() {
    // Fonts still held elsewhere live on through their shared pointers; a later Load of the same
    // path creates a separate Font.
    Cache().clear();
}

Font::Font(std::string fileBytes, std::string path) : bytes(std::move(fileBytes)), filePath(std::move(path)) {
    // stb_truetype keeps this pointer instead of copying the data, so it must point into the
    // member, and bytes must stay unchanged as long as face is used.
    auto data = reinterpret_cast<const unsigned char*>(bytes.data());
    int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    auto candidate = std::make_unique<Face>();
    if (offset >= 0 && stbtt_InitFont(&candidate->info, data, offset)) {
        face = std::move(candidate);
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    }
}

// Defined here because destroying the unique_ptr needs the complete Face type, which the header
// only declares.
Font::~Font() = default;

// Needs a non-null face, as do all the metric queries; Load guarantees it by returning null in
// place of a font without one.
float Font::Scale(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&face->info, pixelSize);
}
float Font::Ascent(float pixelSize) const {
    return static_cast<float>(ascent) * Scale(pixelSize);
}
float Font::Descent(float pixelSize) const {
    return static_cast<float>(descent) * Scale(pixelSize);
}
float Font::LineHeight(float pixelSize) const {
    // Descent is negative, so subtracting it adds to the height: ascent 1900, descent -500 and gap
    // 0 give 2400 font units before scaling.
    return static_cast<float>(ascent - descent + lineGap) * Scale(pixelSize);
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left), static_cast<int>(right))) *
           Scale(pixelSize);
}

bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)) != 0;
}

FontAtlas& Font::Atlas(int pixelSize) {
    // Clamping before the lookup makes out-of-range sizes share an atlas: 0 and 1 both use the one
    // for size 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& atlas = atlases[pixelSize];
    if (!atlas) atlas = std::make_unique<FontAtlas>(*this, pixelSize);
    return *atlas;
}

// FontAtlas

FontAtlas::FontAtlas(const Font& owner, int pixelSize) : font(owner), size(pixelSize) {
    while (atlasWidth < size * 8 && atlasWidth < MaxAtlasSide) atlasWidth *= 2;
    // The width doubles from 256 until it holds eight ems or reaches the limit: size 48 needs 384
    // and gets 512. It is fixed from here on; only the height grows.
    atlasHeight = atlasWidth;
    pixels =
        std::make_shared<Texture>(atlasWidth, atlasHeight, TextureFormat::Coverage8, std::vector<uint8_t>{});
}

// Glyph positions in pixels stay valid because the width and the old rows are kept. Texture
// coordinates normalised by the old height do not, and a holder of the old texture won't see later
// glyphs.
void FontAtlas::Grow() {
    const int newHeight = atlasHeight * 2;
    auto grown =
        std::make_shared<Texture>(atlasWidth, newHeight, TextureFormat::Coverage8, std::vector<uint8_t>{});
    grown->WriteRegion(0, 0, atlasWidth, atlasHeight, pixels->pixels().data());
    pixels = std::move(grown);
    atlasHeight = newHeight;
}

uint8_t FontAtlas::Coverage(int x, int y) const {
    if (x < 0 || y < 0 || x >= atlasWidth || y >= atlasHeight) return 0;
    return pixels
        ->pixels()[static_cast<size_t>(y) * static_cast<size_t>(atlasWidth) + static_cast<size_t>(x)];
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. In a 256 pixel wide atlas,
// 20 pixel glyphs land at x = 1, 22, 43 and so on up to 232; the next would end past the edge and
// opens a new shelf.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 * GlyphPadding > atlasWidth) return false;
    if (shelfX + w + GlyphPadding > atlasWidth) {
        shelfY += shelfHeight + GlyphPadding;
        shelfX = GlyphPadding;
        shelfHeight = 0;
    }
    // Loops because one doubling may not make enough room for a tall glyph.
    while (shelfY + h + GlyphPadding > atlasHeight) {
        if (atlasHeight * 2 > MaxAtlasSide) return false;
        Grow();
    }
    x = shelfX, y = shelfY;
    shelfX += w + GlyphPadding;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

void Font::RasterizeGlyph(char32_t codepoint, float pixelSize, GlyphInfo& placement,
                          std::vector<uint8_t>& coverage) const {
    placement = GlyphInfo{};
    coverage.clear();
    if (!face) return;
    const float scale = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    placement.width = std::max(0, x1 - x0);
    placement.height = std::max(0, y1 - y0);
    placement.offsetX = x0;
    placement.offsetY = y0;
    placement.valid = true;
    // A blank glyph such as a space stays valid with empty coverage, which tells it apart from one
    // that failed.
    if (placement.width == 0 || placement.height == 0) return;
    coverage.resize(static_cast<size_t>(placement.width) * static_cast<size_t>(placement.height));
    stbtt_MakeCodepointBitmap(&face->info, coverage.data(), placement.width, placement.height,
                              placement.width, scale, scale, static_cast<int>(codepoint));
}

const GlyphInfo& FontAtlas::Glyph(char32_t codepoint) {
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    GlyphInfo glyph;
    std::vector<uint8_t> coverage;
    font.RasterizeGlyph(codepoint, static_cast<float>(size), glyph, coverage);
    if (coverage.empty()) {
        // A space: nothing to draw (or no face: the glyph stays invalid).
    } else if (Reserve(glyph.width, glyph.height, glyph.x, glyph.y)) {
        // Written only after Reserve, which may have replaced pixels with a taller texture.
        pixels->WriteRegion(glyph.x, glyph.y, glyph.width, glyph.height, coverage.data());
    } else {
        // The failure is stored too, so this glyph stays invalid for the life of the atlas and
        // isn't rasterised again.
        glyph.valid = false;
        if (!fullLogged) {
            fullLogged = true;
            Log::Error("Font atlas full: " + font.path() + " at " + std::to_string(size) + " px");
        }
    }
    // Map nodes don't move, so returned references survive later insertions.
    return glyphs.emplace(codepoint, glyph).first->second;
}

}  // namespace engine
