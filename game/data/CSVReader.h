#pragma once
// Reads one CSV table of the streaming-assets folder: decodes it (UTF-8 behind a byte-order
// mark, EUC-KR otherwise), splits it into lines and cells and converts every cell to an
// integer, a float or a text. DataManager is its only user.
//
// The splitting rules are those of two regular expressions, kept below as the reference.
// The reader applies them with hand-written scanners that give the same pieces (the tests
// compare both on a table of tricky lines): a backtracking regex engine recurses once per
// character and would overflow the stack on a long line of a broken file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "game/core/ServiceSingleton.h"

// One converted cell: a 32-bit integer, a 32-bit float or a text.
using CSVValue = std::variant<int32_t, float, std::string>;
// One data row: column name -> cell.
using CSVRow = std::unordered_map<std::string, CSVValue>;
using CSVTable = std::vector<CSVRow>;

// The text encodings a byte-order mark can announce.
enum class TextEncoding { UTF8, UTF16LE, UTF16BE, UTF32LE, UTF32BE, UTF7 };
std::string_view WebName(TextEncoding encoding);

class CSVReader : public ServiceSingleton<CSVReader> {
public:
    static constexpr std::string_view TypeName = "CSVReader";
    // Data rows past this are not read: ParseData stops one row after it, so a table that
    // long is known as such without building every row.
    static constexpr size_t MostDataRows = 20000;
    using ServiceSingleton<CSVReader>::Load;  // the start-up step; the file routine below is private

    // --- reference rules -----------------------------------------------------------
    // Lines end at CR LF, LF CR, LF or CR, tried in that order at each position.
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    // Cells end at every comma followed by an even number of double quotes on the line.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // Stripped from both ends of every data cell.
    static constexpr char TRIM_CHARS[] = {'"'};

    // --- reading -------------------------------------------------------------------
    // `rows` is empty when the file is missing or unreadable.
    using ResultCallback = std::function<void(std::optional<CSVTable> rows)>;
    // Told about what a read left out without failing (lines after the end of the table).
    using WarningCallback = std::function<void(const std::string& message)>;

    // Reads "<assets>/<file>.csv" and calls `result` exactly once. Synchronous reads call it
    // before returning; asynchronous reads (the phone platform's way) call it from the frame
    // in which the fetch completes.
    // Text after the blank line that ends a table is not read; `warning` (or the log, when
    // unset) is told where it starts.
    void ReadNew(const std::string& file, ResultCallback result, WarningCallback warning = nullptr);

    // Phone builds fetch files asynchronously; the desktop reads them at once.
    static void SetAsynchronousReads(bool asynchronous);
    static bool IsAsynchronousReads();

    // --- pure steps (public for the table checker and the tests) --------------------
    static CSVTable ParseData(std::string_view fileContent);
    // The 1-based line numbers of the non-blank lines after the line that ends the table.
    static std::vector<int> LinesAfterEnd(std::string_view fileContent);
    // The encoding announced by a byte-order mark at the start of `buffer`, if any.
    static std::optional<TextEncoding> GetFileEncoding(std::string_view buffer);
    // The file's bytes as UTF-8 text: after a UTF-8 mark the rest as UTF-8, anything else
    // (marks included) as EUC-KR. Undecodable bytes become U+FFFD.
    static std::string DecodeFile(std::string_view bytes);
    static std::string DecodeEucKr(std::string_view bytes);

    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);
    // Quote trimming, the \n and backslash rules, then integer, float or text.
    static CSVValue ConvertCell(std::string_view cell);

    // The platform parsers' view of a cell text.
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

private:
    engine::Routine Load(std::string relativePath, ResultCallback result, WarningCallback warning);
    static void Deliver(const std::string& relativePath, const std::optional<std::string>& bytes,
                        const ResultCallback& result, const WarningCallback& warning);
};

// A cell as the text the platform would print for it (integers in decimal, floats in
// their shortest round-trip form).
std::string CSVValueText(const CSVValue& value);
