#pragma once
// The reference the CSV reader's hand-written splitters are held to: splitting by a
// regular expression, keeping the pieces between matches and the last one even when empty.
// Shared by the reader's tests and its fuzz target.

// GCC 12's libstdc++ regex warns about its own std::function internals when optimised
// (-Wmaybe-uninitialized, a known false positive).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif

#include <string>
#include <vector>

inline std::vector<std::string> RegexSplit(const std::string& text, const std::regex& re) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        const auto position = static_cast<size_t>(it->position());
        pieces.push_back(text.substr(start, position - start));
        start = position + static_cast<size_t>(it->length());
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
