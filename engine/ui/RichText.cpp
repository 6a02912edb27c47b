/*
 * Decodes UTF-8 to code points first, then walks them once while keeping a stack of colours and a
 * bold depth, stamping the current state on each character it emits. Tags change that state and
 * produce no output. StripTags runs the same parser and encodes the result back to UTF-8, so both
 * agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {
namespace {

// Accepts a hex value or a name in any letter case, with or without matching quotes. An unknown
// name returns false and leaves out untouched.
bool ParseColorValue(std::string value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return Color::TryParseHex(value, out);
    static const std::map<std::string, Color> names = {
        {"white", Color(1, 1, 1)},         {"black", Color(0, 0, 0)},
        {"red", Color(1, 0, 0)},           {"green", Color(0, 0.5f, 0)},
        {"blue", Color(0, 0, 1)},          {"yellow", Color(1, 0.92f, 0.016f)},
        {"orange", Color(1, 0.647f, 0)},   {"grey", Color(0.5f, 0.5f, 0.5f)},
        {"gray", Color(0.5f, 0.5f, 0.5f)}, {"cyan", Color(0, 1, 1)},
        {"magenta", Color(1, 0, 1)}};
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    auto it = names.find(value);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

}  // namespace

std::u32string RichText::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte tell how many continuation bytes follow: 0xC3 >> 5 is 6,
        // so one. A stray continuation byte such as 0x82 matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the input: with size 3, i = 2 and extra =
        // 1, 3 >= 3 holds. The added 1 keeps a plain ASCII last byte from being rejected.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. E2
        // 82 AC builds up as 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so the byte that broke the sequence can still start a
            // character of its own.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<RichChar> RichText::Parse(std::string_view utf8, bool markup) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<RichChar> out;
    out.reserve(text.size());
    std::vector<Color> colors;
    int boldDepth = 0;
    auto emit = [&](char32_t cp) {
        RichChar rc;
        rc.codepoint = cp;
        rc.hasColor = !colors.empty();
        if (rc.hasColor) rc.color = colors.back();
        rc.bold = boldDepth > 0;
        out.push_back(rc);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (!markup || text[i] != U'<') {
            emit(text[i]);
            continue;
        }
        size_t close = text.find(U'>', i + 1);
        // Limits a tag to 39 characters between the brackets, so a lone '<' in prose does not pair
        // with a distant '>'.
        if (close == std::u32string::npos || close - i > 40) {
            emit(text[i]);
            continue;
        }
        std::string tag;
        bool ascii = true;
        for (size_t k = i + 1; k < close; ++k) {
            // The cast below would cut a wide character down to some unrelated char, so such a tag
            // is barred from matching.
            if (text[k] > 0x7F) ascii = false;
            tag.push_back(static_cast<char>(text[k]));
        }
        bool consumed = false;
        if (ascii) {
            Color color;
            if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), color)) {
                colors.push_back(color);
                consumed = true;
            } else if (tag == "/color" && !colors.empty()) {
                colors.pop_back();
                consumed = true;
            } else if (tag == "b") {
                ++boldDepth;
                consumed = true;
            } else if (tag == "/b" && boldDepth > 0) {
                --boldDepth;
                consumed = true;
            }
        }
        // The loop's ++i then steps past the '>'. Otherwise just the '<' is emitted and the
        // following characters are read as ordinary text.
        if (consumed)
            i = close;
        else
            emit(text[i]);
    }
    return out;
}

std::string RichText::StripTags(std::string_view utf8) {
    std::string out;
    for (const RichChar& c : Parse(utf8)) {
        char32_t cp = c.codepoint;
        // The ranges pick one to four bytes: U+00E9 becomes C3 A9. Bytes that failed to decode
        // come out as the encoding of U+FFFD.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
