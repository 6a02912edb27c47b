#pragma once
// Places the characters of a text inside a rectangle: wrapping at spaces (or inside a
// word longer than the line), explicit line breaks, alignment, line spacing, vertical
// truncation and best fit. Works in canvas units; `pixelScale` (screen pixels per canvas
// unit) picks the pixel size the metrics are taken at, so the layout matches the glyphs
// that will be drawn.

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;  // largest size in [minSize, maxSize] that fits; fontSize is then ignored
    int minSize = 10;
    int maxSize = 40;
    bool allBold = false;
    float pixelScale = 1.0f;
};

struct LaidOutGlyph {
    RichChar character;
    Vector2 pen{0.0f};  // baseline origin, in the rectangle's local space
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<float> lineWidths;
    float fontSize = 0.0f;  // the size used (after best fit)
    int pixelSize = 0;      // the atlas size to draw with
    float width = 0.0f;     // widest line
    float height = 0.0f;    // from the top of the first line to the bottom of the last
    bool fits = true;       // every line fitted the rectangle
};

class TextLayout {
public:
    // `bold` may be null (bold characters then use `regular`).
    static TextLayoutResult Build(const std::vector<RichChar>& text, const Font& regular, const Font* bold,
                                  const TextLayoutSettings& settings, const Rect& rect);
};

}  // namespace engine
