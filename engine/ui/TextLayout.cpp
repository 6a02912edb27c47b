/*
 * Turns styled characters into positioned glyphs and a measured block. Build settles the font
 * size, by binary search when best fit is on, and passes it to Place, which has BreakLines split
 * the text, cuts lines that overflow the height and aligns the rest. Metrics takes the font
 * measures at one whole pixel size and converts them to canvas units, so breaking, cutting and
 * placing agree on the same widths. No state is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {
namespace {

// Refers to the caller's fonts without owning them, so it must not outlive them.
struct Metrics {
    const Font& regular;
    const Font* bold;
    bool allBold;
    float pixelSize;
    float toUnits;  // canvas units per pixel

    const Font& FaceOf(const RichChar& c) const { return (c.bold || allBold) && bold ? *bold : regular; }
    float Advance(const RichChar& c) const { return FaceOf(c).Advance(c.codepoint, pixelSize) * toUnits; }
    float Kerning(const RichChar& a, const RichChar& b) const {
        // Characters from different faces get no kerning, since a pair is looked up within a
        // single font.
        if (&FaceOf(a) != &FaceOf(b)) return 0.0f;
        return FaceOf(a).Kerning(a.codepoint, b.codepoint, pixelSize) * toUnits;
    }
    // Vertical measures come from the regular face even for bold text, so mixed lines share one
    // baseline and spacing.
    float Ascent() const { return regular.Ascent(pixelSize) * toUnits; }
    float Descent() const { return regular.Descent(pixelSize) * toUnits; }
    float LineHeight() const { return regular.LineHeight(pixelSize) * toUnits; }
};

struct Line {
    std::vector<RichChar> chars;
    std::vector<float> x;  // pen x of each char from the line start
    float width = 0.0f;    // without trailing spaces
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Greedy wrap; maxWidth < 0 means no wrapping.
std::vector<Line> BreakLines(const std::vector<RichChar>& text, const Metrics& m, float maxWidth) {
    std::vector<Line> lines(1);
    float pen = 0.0f;
    auto widthOf = [&](const Line& line) {
        size_t end = line.chars.size();
        while (end > 0 && IsSpace(line.chars[end - 1].codepoint)) --end;
        // A line that is empty or holds only spaces measures 0, which the character check below
        // relies on.
        return end == 0 ? 0.0f : line.x[end - 1] + m.Advance(line.chars[end - 1]);
    };
    auto append = [&](const RichChar& c) {
        Line& line = lines.back();
        if (!line.chars.empty()) pen += m.Kerning(line.chars.back(), c);
        line.chars.push_back(c);
        line.x.push_back(pen);
        pen += m.Advance(c);
    };
    auto newLine = [&]() {
        lines.back().width = widthOf(lines.back());
        lines.emplace_back();
        pen = 0.0f;
    };
    const float tolerance = 1e-3f;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = text[i].codepoint;
        if (cp == U'\n') {
            newLine();
            ++i;
            continue;
        }
        if (cp == U'\r') {
            ++i;
            continue;
        }
        if (IsSpace(cp)) {
            append(text[i]);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !IsSpace(text[end].codepoint) && text[end].codepoint != U'\n') ++end;
        float wordWidth = 0.0f;
        for (size_t k = i; k < end; ++k) wordWidth += m.Advance(text[k]);
        // A word moves down whole when it would cross the edge: at width 100, a pen at 70 and a
        // word of 40 make 110, so it breaks.
        if (maxWidth >= 0.0f && pen + wordWidth > maxWidth + tolerance && !lines.back().chars.empty()) {
            // Leading spaces of the new line are dropped with the break.
            newLine();
        }
        for (size_t k = i; k < end; ++k) {
            // Splits a word longer than the line. A line measuring 0 is not broken again, so a
            // character wider than the rectangle still gets placed.
            if (maxWidth >= 0.0f && !lines.back().chars.empty() &&
                pen + m.Advance(text[k]) > maxWidth + tolerance && widthOf(lines.back()) > 0.0f)
                newLine();
            append(text[k]);
        }
        i = end;
    }
    lines.back().width = widthOf(lines.back());
    return lines;
}

float BlockHeight(const Metrics& m, int lineCount, float lineSpacing) {
    if (lineCount <= 0) return 0.0f;
    // Descent is negative below the baseline, hence the subtraction. Ascent 20, descent -5 and
    // line height 30 give three lines at spacing 1 a height of 25 + 60 = 85.
    return m.Ascent() - m.Descent() + static_cast<float>(lineCount - 1) * m.LineHeight() * lineSpacing;
}

TextLayoutResult Place(const std::vector<RichChar>& text, const Metrics& m, const TextLayoutSettings& s,
                       const Rect& rect, float fontSize) {
    TextLayoutResult result;
    result.fontSize = fontSize;
    result.pixelSize = static_cast<int>(m.pixelSize);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines = BreakLines(text, m, wrap ? rect.width : -1.0f);
    const float tolerance = 1e-3f;
    int shown = static_cast<int>(lines.size());
    // Cuts whole lines from the end, possibly down to none when the first is already too tall.
    if (s.verticalOverflow == VerticalWrapMode::Truncate)
        while (shown > 0 && BlockHeight(m, shown, s.lineSpacing) > rect.height + tolerance) --shown;
    result.fits = shown == static_cast<int>(lines.size());
    // Runs before the cut, so the width also covers lines that will not be shown.
    for (const Line& line : lines) {
        result.width = std::max(result.width, line.width);
        if (!wrap && line.width > rect.width + tolerance) result.fits = false;
    }
    lines.resize(static_cast<size_t>(shown));
    result.height = BlockHeight(m, shown, s.lineSpacing);

    // Relies on the order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
    int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    // Y grows upward. In a rectangle at y 0 of height 100, a centred block of 40 has its top at 70
    // and its bottom at 30.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + result.height) * 0.5f
                           : rect.y + result.height;
    float baseline = top - m.Ascent();
    for (int li = 0; li < shown; ++li) {
        const Line& line = lines[static_cast<size_t>(li)];
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                : rect.x + rect.width - line.width;
        for (size_t k = 0; k < line.chars.size(); ++k)
            result.glyphs.push_back(LaidOutGlyph{line.chars[k], Vector2(x + line.x[k], baseline), li});
        result.lineWidths.push_back(line.width);
        baseline -= m.LineHeight() * s.lineSpacing;
    }
    return result;
}

Metrics MetricsFor(const Font& regular, const Font* bold, const TextLayoutSettings& s, float fontSize) {
    float scale = s.pixelScale > 0.0f ? s.pixelScale : 1.0f;
    // Rounding can change the real size slightly: 14 units at scale 1.25 is 17.5, so 18 pixels, or
    // 14.4 units.
    float pixelSize = std::max(1.0f, std::round(fontSize * scale));
    return Metrics{regular, bold, s.allBold, pixelSize, 1.0f / scale};
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<RichChar>& text, const Font& regular, const Font* bold,
                                   const TextLayoutSettings& settings, const Rect& rect) {
    if (!settings.bestFit)
        return Place(text, MetricsFor(regular, bold, settings, settings.fontSize), settings, rect,
                     settings.fontSize);
    // Best fit always wraps inside the height: find the largest size whose layout fits.
    TextLayoutSettings fitting = settings;
    fitting.verticalOverflow = VerticalWrapMode::Truncate;
    // If no size fits, best stays at the minimum. With 10 to 40 and 28 the largest that fits, the
    // search tries 25, 33, 29, 27 and 28.
    int low = std::max(1, settings.minSize), high = std::max(low, settings.maxSize), best = low;
    while (low <= high) {
        int mid = (low + high) / 2;
        float size = static_cast<float>(mid);
        if (Place(text, MetricsFor(regular, bold, fitting, size), fitting, rect, size).fits) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    float size = static_cast<float>(best);
    // Uses the caller's own settings again, so its vertical overflow mode decides what happens
    // when even the minimum size is too tall.
    return Place(text, MetricsFor(regular, bold, settings, size), settings, rect, size);
}

}  // namespace engine
