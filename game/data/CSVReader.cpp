/*
 * Turns the bytes of a CSV file into rows keyed by the header's column names. ReadNew obtains the
 * bytes at once or through the Load coroutine, and either way they go through Deliver, which
 * decodes them to UTF-8, reports text left behind the end of the table and hands the parsed rows
 * to the callback. ParseData takes the first line as the header and makes rows of the lines up to
 * EndOfTable; LinesAfterEnd asks the same function, so both agree on where a table stops. The
 * pieces from SplitLines and SplitCells are views, so the decoded text must outlive them. The only
 * shared state is the flag that picks the way of reading.
 */
#include "game/data/CSVReader.h"

// Sections: encodings and decoding; line and cell splitting; cell conversion; parsing;
// reading files.

#include <iconv.h>
#include <algorithm>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace {

bool asynchronousReads = false;  // written by SetAsynchronousReads at start-up

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Copies `bytes` as UTF-8, replacing every byte that does not begin a well-formed sequence
// by U+FFFD, as the platform's UTF-8 decoder does.
std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // A length left at 0 marks a byte that cannot lead a sequence: the continuation bytes 80
        // to BF, C0 and C1, which could only begin overlong forms, and F5 upwards, which would
        // pass U+10FFFF.
        size_t length = 0;
        uint32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            minimum = 0x10000;
        }
        // A sequence cut off by the end of the input fails here, so the loop below never indexes
        // past `bytes`.
        bool valid = length > 0 && i + length <= bytes.size();
        // The mask keeps the payload bits of the lead byte, and each following byte adds six more.
        // EA B0 80 gives 0xA, then 0x2B0, then 0xAC00, which is U+AC00.
        uint32_t codePoint = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Proper continuation bytes are not enough: E0 80 80 decodes to 0, below the 0x800 that
        // needs three bytes, and is refused as overlong. The surrogates D800 to DFFF are no
        // characters of their own either.
        if (valid &&
            (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
            valid = false;
        if (valid) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out.append(ReplacementCharacter);
            // Moves on by one byte, whatever length the lead announced, so a good character behind
            // a broken lead is still read: C3 41 gives U+FFFD and then 'A'.
            ++i;
        }
    }
    return out;
}

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
// Only ASCII counts, so no byte of a multi-byte character is ever trimmed.
bool IsPlatformWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsPlatformWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsPlatformWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Strips every quote at both ends, not one matched pair: ""a"" gives a, and a cell of nothing but
// quotes gives an empty view.
std::string_view TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == CSVReader::TRIM_CHARS[0]) text.remove_prefix(1);
    while (!text.empty() && text.back() == CSVReader::TRIM_CHARS[0]) text.remove_suffix(1);
    return text;
}

}  // namespace

// ---------------------------------------------------------------- encodings

std::string_view WebName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::UTF8:
            return "utf-8";
        case TextEncoding::UTF16LE:
            return "utf-16";
        case TextEncoding::UTF16BE:
            return "utf-16BE";
        case TextEncoding::UTF32LE:
            return "utf-32";
        case TextEncoding::UTF32BE:
            return "utf-32BE";
        case TextEncoding::UTF7:
            return "utf-7";
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return "";
}

std::optional<TextEncoding> CSVReader::GetFileEncoding(std::string_view buffer) {
    // Longer marks first: the UTF-32 little-endian mark begins with the UTF-16 one.
    if (StartsWith(buffer, std::string_view("\xFF\xFE\x00\x00", 4))) return TextEncoding::UTF32LE;
    // The length is given because the mark starts with zero bytes; a view built from the bare
    // literal would stop at the first of them and be empty, and an empty prefix matches any
    // buffer.
    if (StartsWith(buffer, std::string_view("\x00\x00\xFE\xFF", 4))) return TextEncoding::UTF32BE;
    if (StartsWith(buffer, Utf8Bom)) return TextEncoding::UTF8;
    if (StartsWith(buffer, "\xFF\xFE")) return TextEncoding::UTF16LE;
    if (StartsWith(buffer, "\xFE\xFF")) return TextEncoding::UTF16BE;
    if (StartsWith(buffer, "\x2B\x2F\x76")) return TextEncoding::UTF7;
    return std::nullopt;
}

std::string CSVReader::DecodeFile(std::string_view bytes) {
    const std::optional<TextEncoding> encoding = GetFileEncoding(bytes);
    // The mark is cut off before decoding. Left in, it would become part of the first column's
    // name, and looking that column up by its plain name would fail.
    if (encoding && WebName(*encoding) == "utf-8") return SanitizeUtf8(bytes.substr(Utf8Bom.size()));
    return DecodeEucKr(bytes);
}

std::string CSVReader::DecodeEucKr(std::string_view bytes) {
    iconv_t converter = iconv_open("UTF-8", "EUC-KR");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        engine::Log::Error("CSVReader: the EUC-KR converter is not available");
        // Without a converter the ASCII part of the file still comes through; bytes that form no
        // valid UTF-8 turn into replacement characters.
        return SanitizeUtf8(bytes);
    }
    std::string out;
    // A two-byte EUC-KR character usually takes three bytes in UTF-8, hence the factor of 3/2. It
    // is only a reservation; `out` can still grow.
    out.reserve(bytes.size() * 3 / 2 + 16);
    // iconv takes a pointer to non-const input, so it works on a copy.
    std::string input(bytes);
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        // iconv moves `in` and `inLeft` past whatever it converted, even when it stops with an
        // error. The partial output is therefore appended before the result is judged, and the
        // next pass resumes where this one stopped.
        const size_t converted = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (converted != static_cast<size_t>(-1)) break;
        // The output buffer is full; the next pass continues with an empty one.
        if (errno == E2BIG) continue;
        // An invalid or cut-off sequence: one replacement character for its first byte.
        out.append(ReplacementCharacter);
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return out;
}

// ---------------------------------------------------------------- splitting

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    // The text after the last line end is pushed too, even when empty: "a\n" gives "a" and "", and
    // an empty text gives one empty line. The result is thus never empty.
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        const bool pair =
            i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    // A comma splits when an even number of quotes follows it; walking from the end keeps
    // that count at hand.
    std::vector<size_t> splitAt;
    // For 1,"a,b",c the walk meets the last comma with 0 quotes behind it (split), the inner one
    // with 1 (no split) and the first with 2 (split), which leaves the cells 1, "a,b" and c.
    size_t quotesAfter = 0;
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"')
            ++quotesAfter;
        else if (line[i] == ',' && quotesAfter % 2 == 0)
            splitAt.push_back(i);
    }
    std::vector<std::string_view> cells;
    cells.reserve(splitAt.size() + 1);
    size_t start = 0;
    // `splitAt` was filled from right to left, so it is read backwards to give the cells in line
    // order.
    for (auto it = splitAt.rbegin(); it != splitAt.rend(); ++it) {
        cells.push_back(line.substr(start, *it - start));
        start = *it + 1;
    }
    // Pushed for any line, so an empty line gives one empty cell, which is what EndOfTable looks
    // for.
    cells.push_back(line.substr(start));
    return cells;
}

// ---------------------------------------------------------------- conversion

std::optional<int32_t> CSVReader::ParseInt(std::string_view text) {
    text = TrimWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping here keeps a long run of digits from overflowing `value`. The limit is one
        // above INT32_MAX because -2147483648 is a valid integer; without the minus sign,
        // 2147483648 is refused by the check after the loop.
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> CSVReader::ParseFloat(std::string_view text) {
    text = TrimWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is taken above; a second one is no number.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5m" stops at the m and stays a text.
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Out of float range: IEEE parsing gives infinity for a huge value and zero for a tiny one.
        const std::string copy(text);
        // from_chars leaves `value` unchanged when the number is out of range, so the double only
        // tells which side it missed: 1e39 becomes infinity, 1e-60 becomes 0. The copy supplies
        // the terminating zero strtod needs.
        const double wide = std::strtod(copy.c_str(), nullptr);
        value = std::fabs(wide) > 1.0 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

CSVValue CSVReader::ConvertCell(std::string_view cell) {
    std::string text;
    const std::string_view trimmed = TrimQuotes(cell);
    text.reserve(trimmed.size());
    for (size_t i = 0; i < trimmed.size(); ++i) {
        // The \n pair is replaced before the other backslashes are dropped; the other way round,
        // only a plain n would be left of it. a\nb\c becomes a, a line feed and bc.
        if (trimmed[i] == '\\' && i + 1 < trimmed.size() && trimmed[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(trimmed[i]);
        }
    }
    std::string_view again = TrimQuotes(text);
    std::string result;
    result.reserve(again.size());
    for (const char c : again)
        if (c != '\\') result.push_back(c);
    // Integer goes first, as ParseFloat would accept whole numbers too. A number too large for 32
    // bits, such as 3000000000, fails here and becomes a float. Quotes are gone by now, so "12" in
    // quotes is the integer 12.
    if (auto integer = ParseInt(result)) return *integer;
    if (auto number = ParseFloat(result)) return *number;
    return result;
}

std::string CSVValueText(const CSVValue& value) {
    if (const auto* integer = std::get_if<int32_t>(&value)) return std::to_string(*integer);
    if (const auto* number = std::get_if<float>(&value)) {
        char buffer[32];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), *number);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::get<std::string>(value);
}

// ---------------------------------------------------------------- parsing

namespace {
// The index of the line that ends the table (the first blank line, or the first line that
// begins with a comma), or the line count when none does.
size_t EndOfTable(const std::vector<std::string_view>& lines) {
    // The header, 20000 data rows and one row more: at most 20002 lines are looked at, and the
    // extra row is what shows a table to be too long.
    const size_t last = std::min(lines.size(), CSVReader::MostDataRows + 2);
    for (size_t lineIndex = 1; lineIndex < last; ++lineIndex) {
        const std::vector<std::string_view> cells = CSVReader::SplitCells(lines[lineIndex]);
        // Only a truly empty first cell ends the table; one that holds a space or a pair of quotes
        // does not.
        if (cells.empty() || cells[0].empty()) return lineIndex;
    }
    return last;
}
}  // namespace

CSVTable CSVReader::ParseData(std::string_view fileContent) {
    CSVTable rows;
    const std::vector<std::string_view> lines = SplitLines(fileContent);
    if (lines.size() <= 1) return rows;

    std::vector<std::string> header;
    // Header names are kept exactly as written, with no trimming of quotes or spaces, so a lookup
    // must use the same characters.
    for (const std::string_view name : SplitCells(lines[0])) header.emplace_back(name);

    const size_t end = EndOfTable(lines);
    for (size_t lineIndex = 1; lineIndex < end; ++lineIndex) {
        const std::vector<std::string_view> cells = SplitCells(lines[lineIndex]);
        CSVRow row;
        // A row shorter than the header simply lacks its last columns, and cells beyond the header
        // are dropped. When a column name occurs twice, the later cell replaces the earlier one.
        for (size_t j = 0; j < header.size() && j < cells.size(); ++j) row[header[j]] = ConvertCell(cells[j]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<int> CSVReader::LinesAfterEnd(std::string_view fileContent) {
    std::vector<int> ignored;
    const std::vector<std::string_view> lines = SplitLines(fileContent);
    if (lines.size() <= 1) return ignored;
    // A table too long to read is refused for its length, not for lines "after" its end.
    if (EndOfTable(lines) > CSVReader::MostDataRows + 1) return ignored;
    // Starts one past the line that ends the table. When no line ended it, the start lies beyond
    // the last line and nothing is reported.
    for (size_t lineIndex = EndOfTable(lines) + 1; lineIndex < lines.size(); ++lineIndex)
        if (!TrimWhiteSpace(lines[lineIndex]).empty()) ignored.push_back(static_cast<int>(lineIndex) + 1);
    return ignored;
}

// ---------------------------------------------------------------- reading

void CSVReader::SetAsynchronousReads(bool asynchronous) {
    asynchronousReads = asynchronous;
}
bool CSVReader::IsAsynchronousReads() {
    return asynchronousReads;
}

void CSVReader::Deliver(const std::string& relativePath, const std::optional<std::string>& bytes,
                        const ResultCallback& result, const WarningCallback& warning) {
    if (!result) return;
    if (!bytes) {
        result(std::nullopt);
        return;
    }
    const std::string text = DecodeFile(*bytes);
    const std::vector<int> ignored = LinesAfterEnd(text);
    if (!ignored.empty()) {
        // A table cut short by a stray blank line loses its rows without any other sign.
        const std::string message = "\"" + relativePath + "\": " + std::to_string(ignored.size()) +
                                    " non-blank line(s) after the end of the table are not read (from line " +
                                    std::to_string(ignored.front()) + ")";
        if (warning)
            warning(message);
        else
            engine::Log::Error(message);
    }
    // A file with only a header gives an empty table here, not nullopt, so the caller can tell it
    // from a file that could not be read.
    result(ParseData(text));
}

void CSVReader::ReadNew(const std::string& file, ResultCallback result, WarningCallback warning) {
    const std::string relativePath = file + ".csv";
    if (asynchronousReads) {
        StartRoutine(Load(relativePath, std::move(result), std::move(warning)));
        return;
    }
    if (!engine::Assets::Exists(relativePath)) {
        engine::Log::Info("no file " + file);
        if (result) result(std::nullopt);
        return;
    }
    // The header and one row past the bound tell a table too long; a longer file is not
    // read further.
    std::string error;
    std::optional<std::string> bytes =
        engine::Assets::ReadLeadingLines(relativePath, CSVReader::MostDataRows + 2, &error);
    if (!bytes) engine::Log::Error("CSVReader: cannot read " + relativePath + ": " + error);
    Deliver(relativePath, bytes, result, warning);
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's strings and callbacks would dangle after the first wait.
engine::Routine CSVReader::Load(std::string relativePath, ResultCallback result, WarningCallback warning) {
    struct Fetched {
        bool done = false;
        std::optional<std::string> bytes;
        std::string error;
    };
    // Shared between the coroutine and the fetch callback, so the callback has a valid place to
    // write to even if the coroutine has been destroyed by then.
    auto fetched = std::make_shared<Fetched>();
    engine::Assets::Fetch(relativePath, [fetched](std::optional<std::string> bytes, std::string error) {
        fetched->bytes = std::move(bytes);
        fetched->error = std::move(error);
        fetched->done = true;
    });
    // A plain frame wait: a capturing predicate inside the co_await expression would be a
    // temporary with a destructor there, which this compiler's coroutines destroy twice.
    while (!fetched->done) co_await engine::NextFrame{};
    // Any error discards the bytes that came with it, so Deliver reports the file as unreadable
    // instead of parsing part of it.
    if (!fetched->error.empty()) {
        engine::Log::Error("CSVReader: cannot fetch " + relativePath + ": " + fetched->error);
        fetched->bytes.reset();
    }
    Deliver(relativePath, fetched->bytes, result, warning);
}
