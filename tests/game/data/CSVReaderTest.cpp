/*
 * Checks the CSV reader from its smallest steps up to whole files. The split tests compare the
 * hand-written scanners with a regular expression split that serves as the reference. Cell
 * conversion, table parsing and decoding then run on strings in memory. The file tests write real
 * files into a temporary assets folder and read them back through ReadNew, at once or in later
 * frames, and through ReadLeadingLines, which limits how much of a file is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/CSVReader.h"
#include "tests/support/RegexSplit.h"

namespace {

// The reference split with the reader's own pattern text.
std::vector<std::string> RegexSplit(const std::string& text, std::string_view pattern) {
    // The leading :: is needed: inside this namespace the plain name finds this function and hides
    // the support one.
    return ::RegexSplit(text, std::regex{std::string(pattern), std::regex::ECMAScript});
}

// Copies the views into strings so that both sides of a comparison have the same type. The text
// behind the views must still be alive here.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return std::vector<std::string>(views.begin(), views.end());
}

// Throws if the column is absent or if its cell was converted to a number, so it suits text cells
// only.
std::string Text(const CSVRow& row, const std::string& column) {
    return std::get<std::string>(row.at(column));
}

// Owns a temporary assets folder for one test and points the engine's global assets root at it.
// The folder is deleted with the object.
class TempAssets {
public:
    TempAssets() {
        root = std::filesystem::temp_directory_path() /
               ("reel_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can repeat from run to run, so files left by a run that broke off are cleared
        // before the folder is made.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Table");
        engine::Assets::SetRoot(root);
    }
    ~TempAssets() { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& bytes) const {
        // Binary mode keeps CR and LF exactly as given, which the line break tests depend on.
        std::ofstream out(root / relative, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path root;
};

}  // namespace

// The expression is the rule and the scanner has to agree with it even on malformed input, such as
// unterminated quotes or a quote in mid-cell. A change to the scanner that looks sensible but
// departs from the expression fails here.
TEST(CSVReaderSplit, CellScannerMatchesTheCellExpressionOnTrickyLines) {
    const std::vector<std::string> lines = {
        "a,\"b,c\",d",
        "\"x\"\"y\",z",
        ",,",
        "\"unterminated,a,b",
        "a,b\"c,d\"e,f",
        "\"\"\",\"\"\",x",
        "a,\"b\"\"c,d\",e",
        "\"\",\"\"",
        "no commas",
        ",leading",
        "trailing,",
        "\"a,b\",\"c,d\",\"e\"",
        "a\"b,c",
        "",
        "\"",
        "\"\"\"\"",
        "1,\"2,\"3\",4\",5",
        ",\",\",\",\",",
        "x,,\"\",,y",
        "\"a\nb\",c",
    };
    for (const std::string& line : lines)
        EXPECT_EQ(Strings(CSVReader::SplitCells(line)), RegexSplit(line, CSVReader::SPLIT_RE))
            << "line: " << line;
}

// Covers breaks of one and two characters, in both orders, and texts that begin or end with a
// break, where empty lines are easily lost or added.
TEST(CSVReaderSplit, LineScannerMatchesTheLineExpression) {
    const std::vector<std::string> texts = {
        "a\r\nb\nc\rd\n\re", "\n\r\n", "\r\r\n", "x\n", "", "\n", "a\r\n\r\nb", "\n\n\r\r", "one", "a\r\n",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(Strings(CSVReader::SplitLines(text)), RegexSplit(text, CSVReader::LINE_SPLIT_RE))
            << "text: " << text;
}

// Only the lengths are pinned: an edit that adds or drops a character is caught, one that keeps
// the length is not.
TEST(CSVReaderSplit, ReferenceExpressionsAreTheDocumentedOnes) {
    EXPECT_EQ(CSVReader::LINE_SPLIT_RE.size(), 15u);
    EXPECT_EQ(CSVReader::SPLIT_RE.size(), 32u);
}

// The expected type counts as much as the value: an integer 7 and a float 7 are different
// CSVValues. Text that only starts like a number, such as "1e", stays whole as text and is not cut
// to 1.
TEST(CSVReaderConvert, CellsBecomeIntegersFloatsOrTexts) {
    struct Case {
        std::string cell;
        CSVValue expected;
    };
    const std::vector<Case> cases = {
        {"\"12\"", int32_t{12}},
        {"1.5", 1.5f},
        {"007", int32_t{7}},
        {"Fish_01", std::string("Fish_01")},
        {"-3", int32_t{-3}},
        {"+4", int32_t{4}},
        {" 5 ", int32_t{5}},
        {"2147483647", int32_t{2147483647}},
        {"2147483648", 2147483648.0f},        // beyond 32 bits: still a number, as a float
        {"-2147483648", int32_t{INT32_MIN}},  // the lowest integer has no positive twin
        {"-2147483649", -2147483649.0f},
        {"1e3", 1000.0f},
        {".5", 0.5f},
        {"1e", std::string("1e")},
        {"abc1", std::string("abc1")},
        {"", std::string("")},
        {"\"1,5\"", std::string("1,5")},
        {"+-1", std::string("+-1")},
        {"Line1\\nLine2", std::string("Line1\nLine2")},
        {"C:\\x", std::string("C:x")},
        {"a\\\\nb", std::string("a\nb")},  // the second backslash makes the line break, the first goes
        {"\"\"quoted\"\"", std::string("quoted")},
        {"\"say \"\"hi\"\"\"", std::string("say \"\"hi")},  // inner quotes stay, doubled or not
        {"\\n\"x\"\\n", std::string("\n\"x\"\n")},          // the second trim stops at the line breaks
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::ConvertCell(c.cell), c.expected) << "cell: " << c.cell;
}

// The comma in quotes does not split the cell, and the quotes themselves are gone from the value.
TEST(CSVReaderParse, QuotedCommaStaysInsideItsCell) {
    const CSVTable rows = CSVReader::ParseData("X,Y,Z\na,\"b,c\",d");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0], "X"), "a");
    EXPECT_EQ(Text(rows[0], "Y"), "b,c");
    EXPECT_EQ(Text(rows[0], "Z"), "d");
}

// A row whose first cell is empty ends the table, and well-formed rows after it are dropped too.
// In the third case "4,5" is lost because ",3" stands before it.
TEST(CSVReaderParse, TableEndsAtTheFirstBlankLineOrLeadingComma) {
    struct Case {
        std::string text;
        size_t rows;
    };
    const std::vector<Case> cases = {
        {"A,B\n1,2\n", 1},             // the final line break gives a blank last line
        {"A,B\r\n1,2\r\n3,4\r\n", 2},  // the same with CR LF
        {"A,B\n1,2\n,3\n4,5", 1},      // a row that begins with a comma, and everything after it
        {"A,B\n1,2\n\n4,5", 1},        // a blank line in the middle
        {"A,B\n\n1,2", 0},
        {"A,B", 0},  // header only
        {"", 0},
        {"A,B\n1,2\n\r3,4", 2},  // LF CR is one break
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::ParseData(c.text).size(), c.rows) << "text: " << c.text;
}

// The header has four columns but three different names. The first row's five cells give A = 1,
// then 2 and 3, then A = 4 over the 1, and the 5 is dropped. The second row has one cell, so it
// holds only A.
TEST(CSVReaderParse, HeaderNamesAreTakenAsTheyAre) {
    const CSVTable rows = CSVReader::ParseData("A, B,\"C\",A\n1,2,3,4,5\nx");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at(" B"), CSVValue(int32_t{2}));     // the space stays in the name
    EXPECT_EQ(rows[0].at("\"C\""), CSVValue(int32_t{3}));  // so do quotes
    EXPECT_EQ(rows[0].at("A"), CSVValue(int32_t{4}));      // a repeated name keeps the later cell
    EXPECT_EQ(rows[0].size(), 3u);                         // the fifth cell has no column
    EXPECT_EQ(rows[1].size(), 1u);                         // missing cells are absent
    EXPECT_EQ(rows[1].count(" B"), 0u);
}

TEST(CSVReaderDecode, ByteOrderMarkDecidesBetweenUtf8AndEucKr) {
    const std::string ascii = "Name,Price\nSardine,10\n";
    // The mark must be removed in decoding; left in, it would become part of the first column's
    // name and the tables would differ.
    EXPECT_EQ(CSVReader::ParseData(CSVReader::DecodeFile("\xEF\xBB\xBF" + ascii)),
              CSVReader::ParseData(CSVReader::DecodeFile(ascii)));

    // Without a mark the bytes are EUC-KR: C7 D1 B1 DB is "한글".
    EXPECT_EQ(CSVReader::DecodeFile("Name\n\xC7\xD1\xB1\xDB"), "Name\n\xED\x95\x9C\xEA\xB8\x80");
    // After the UTF-8 mark the same text arrives as UTF-8.
    EXPECT_EQ(CSVReader::DecodeFile("\xEF\xBB\xBFName\n\xED\x95\x9C\xEA\xB8\x80"),
              "Name\n\xED\x95\x9C\xEA\xB8\x80");
    // Any other mark is read as EUC-KR with the rest: its bytes do not decode.
    EXPECT_EQ(CSVReader::GetFileEncoding("\xFF\xFEX"), TextEncoding::UTF16LE);
    // Each of the two mark bytes becomes one replacement character, and the X after them survives.
    // GetFileEncoding names UTF-16, but DecodeFile does not decode by it.
    EXPECT_EQ(CSVReader::DecodeFile("\xFF\xFEX"), "\xEF\xBF\xBD\xEF\xBF\xBDX");
    EXPECT_EQ(CSVReader::GetFileEncoding("plain"), std::nullopt);
    // Broken UTF-8 behind the mark becomes replacement characters, never invalid text.
    EXPECT_EQ(CSVReader::DecodeFile("\xEF\xBB\xBF"
                                    "a\xC3"),
              "a\xEF\xBF\xBD");
}

// Member order matters: assets comes before engine, so the root is set before the engine is built,
// and the engine is gone before the folder is deleted.
class CSVReaderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSingletonRegistry::ResetAll();
        engine::Log::ClearLines();
    }
    // The read mode is static and would otherwise carry over into the tests that run next.
    void TearDown() override { CSVReader::SetAsynchronousReads(false); }
    TempAssets assets;
    engine::Engine engine;
};

TEST_F(CSVReaderFiles, SynchronousReadDeliversBeforeReturning) {
    assets.Write("Table/Table_T.csv", "\xEF\xBB\xBFNo,Name\r\n1,\xED\x95\x9C\r\n");
    std::optional<CSVTable> got;
    int calls = 0;
    // The path is given without ".csv"; the file written above has it.
    CSVReader::instance()->ReadNew("Table/Table_T", [&](std::optional<CSVTable> rows) {
        got = std::move(rows);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ(Text((*got)[0], "Name"), "\xED\x95\x9C");
}

// The callback still runs exactly once, with an empty optional, so a caller waiting for an answer
// is not left hanging. An empty optional means no file, which differs from a table with no rows.
TEST_F(CSVReaderFiles, MissingFileLogsAndDeliversNothing) {
    int calls = 0;
    bool empty = false;
    CSVReader::instance()->ReadNew("Table/Nowhere", [&](std::optional<CSVTable> rows) {
        empty = !rows.has_value();
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(engine::Log::Contains("no file Table/Nowhere"));
}

TEST_F(CSVReaderFiles, AsynchronousReadDeliversInALaterFrame) {
    assets.Write("Table/Table_T.csv", "No\n7\n");
    CSVReader::SetAsynchronousReads(true);
    std::vector<bool> results;
    CSVReader::instance()->ReadNew("Table/Table_T", [&](std::optional<CSVTable> rows) {
        results.push_back(rows.has_value() && rows->size() == 1 &&
                          (*rows)[0].at("No") == CSVValue(int32_t{7}));
    });
    // The missing file records true for an empty optional, so both reads are expected to add true.
    CSVReader::instance()->ReadNew("Table/Missing",
                                   [&](std::optional<CSVTable> rows) { results.push_back(!rows); });
    // Nothing may arrive inside ReadNew itself in this mode. The callbacks hold references to
    // results, so it has to live until the frames below have run.
    EXPECT_TRUE(results.empty());
    engine.RunFrames(3);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(CSVReaderFiles, LeadingLinesStopAfterTheAskedLineBreaksOfAnyKind) {
    struct Case {
        std::string bytes;
        size_t lines;
        std::string expected;
    };
    // A two-character break counts once in the uniform cases: two lines of "a\r\nb\r\nc\r\n" end
    // after the second LF, never between CR and LF. With fewer breaks than asked, the whole file
    // comes back.
    const std::vector<Case> cases = {
        {"a\nb\nc\nd\n", 2, "a\nb\n"},
        {"a\r\nb\r\nc\r\n", 2, "a\r\nb\r\n"},
        {"a\rb\rc\r", 2, "a\rb\r"},
        {"a\n\rb\n\rc\n\r", 2, "a\n\rb\n\r"},
        // Mixed breaks: never fewer than asked, never more than twice as many.
        {"a\nb\rc\r\nd\ne\n", 3, "a\nb\rc\r\nd\n"},
        {"a\nb", 5, "a\nb"},
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        assets.Write("Table/Lines.txt", c.bytes);
        EXPECT_EQ(engine::Assets::ReadLeadingLines("Table/Lines.txt", c.lines), c.expected);
    }
    std::string error;
    // A path that climbs out of the assets folder is refused with an empty result, and the reason
    // goes into the error text.
    EXPECT_FALSE(engine::Assets::ReadLeadingLines("../outside.txt", 3, &error));
    EXPECT_NE(error.find("outside the assets folder"), std::string::npos);
}

// The file has far more rows than a table may hold. Reading has to stop soon after the bound, yet
// still show that the bound was passed.
TEST_F(CSVReaderFiles, AMillionRowTableIsReadOnlyOneRowPastTheBound) {
    const std::string header = "No,Name,Power\n", row = "1,Fish_01,0.5\n";
    std::string text = header;
    // Header and row are both 14 bytes long, so this makes room for exactly the header and a
    // million rows.
    text.reserve(row.size() * 1000001);
    for (int i = 0; i < 1000000; ++i) text += row;
    assets.Write("Table/Table_Huge.csv", text);
    std::optional<CSVTable> got;
    CSVReader::instance()->ReadNew("Table/Table_Huge",
                                   [&](std::optional<CSVTable> rows) { got = std::move(rows); });
    ASSERT_TRUE(got.has_value());
    // One row more than a table may hold is what tells the table too long.
    EXPECT_EQ(got->size(), CSVReader::MostDataRows + 1);
    // The 2 stands for the header line and the one row past the bound, so the size checked below
    // is the header plus MostDataRows + 1 rows.
    const std::optional<std::string> read =
        engine::Assets::ReadLeadingLines("Table/Table_Huge.csv", CSVReader::MostDataRows + 2);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), header.size() + row.size() * (CSVReader::MostDataRows + 1));
}
