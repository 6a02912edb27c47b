// libFuzzer target for the CSV reader: any bytes are decoded and parsed without a crash,
// rows never hold more cells than the header has names, and on short lines the cell and
// line scanners agree with the reference regular expressions.

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CSVReader.h"
#include "tests/support/RegexSplit.h"

namespace {

// Lines longer than this are not compared: the regex engine recurses per character.
constexpr size_t MaxComparedLine = 256;

bool SameSplit(const std::vector<std::string_view>& scanned, const std::vector<std::string>& reference) {
    if (scanned.size() != reference.size()) return false;
    for (size_t i = 0; i < scanned.size(); ++i)
        if (scanned[i] != reference[i]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = CSVReader::DecodeFile(bytes);
    const CSVTable rows = CSVReader::ParseData(text);

    const std::vector<std::string_view> lines = CSVReader::SplitLines(text);
    const size_t columns = CSVReader::SplitCells(lines.front()).size();
    for (const CSVRow& row : rows)
        if (row.size() > columns) __builtin_trap();

    if (text.size() <= MaxComparedLine) {
        static const std::regex lineRe{std::string(CSVReader::LINE_SPLIT_RE), std::regex::ECMAScript};
        if (!SameSplit(lines, RegexSplit(text, lineRe))) __builtin_trap();
    }
    static const std::regex cellRe{std::string(CSVReader::SPLIT_RE), std::regex::ECMAScript};
    for (const std::string_view line : lines) {
        if (line.size() > MaxComparedLine) continue;
        const std::string copy(line);
        if (!SameSplit(CSVReader::SplitCells(line), RegexSplit(copy, cellRe))) __builtin_trap();
    }
    return 0;
}
