#pragma once
// Turns UTF-8 text with markup into characters with their colour and weight. Markup:
// <color=#RRGGBB>...</color>, <color=#RRGGBBAA>...</color>, a few colour names
// (<color=red>), <b>...</b>; tags nest. Anything that is not a well-formed tag, and a
// closing tag with nothing open, stays in the text as written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichChar {
    char32_t codepoint = 0;
    bool hasColor = false;  // false: the text's own colour
    Color color;
    bool bold = false;
};

class RichText {
public:
    static std::vector<RichChar> Parse(std::string_view utf8, bool markup = true);
    // Decodes UTF-8; invalid bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    // The text without markup.
    static std::string StripTags(std::string_view utf8);
};

}  // namespace engine
