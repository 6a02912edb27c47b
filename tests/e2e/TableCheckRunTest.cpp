// The table checker on the shipped tables and on copies broken one way each: what it prints
// names the file, row and column, and its exit status tells a clean folder from a broken one.

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/E2eSupport.h"

using namespace e2e;

TEST(TableCheckRun, NamesEveryProblemWithItsFileRowAndColumnAndExitsByWhatItFound) {
    const fs::path dir = fs::temp_directory_path() / ("reel_table_check_" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        const char* file;  // under Table/, "" for the shipped folder as it is
        std::string from, to;
        int exitCode;
        std::string prints;
    };
    const std::string fish = ReadFile(REEL_SOURCE_DIR "/assets/Table/Table_Fish.csv");
    const Case cases[] = {
        {"the shipped tables", "", "", "", 0, "table files OK"},
        {"a line after the blank line that ends a table", "Table_Fish.csv", fish, fish + "\n\nstray,line\n",
         1, "warning: \"Table/Table_Fish.csv\": 1 non-blank line(s) after the end of the table are not read"},
        {"a price below zero", "Table_Fish.csv", ",10,0,2,30", ",-10,0,2,30", 1,
         "\"Table/Table_Fish.csv\" data row 1 (line 2), column \"Price\""},
        {"a number that is not finite", "Table_Fish.csv", "Sardine,Fish_01,Fish_01,1,2,",
         "Sardine,Fish_01,Fish_01,1,inf,", 1,
         "data row 1 (line 2), column \"MoveSpeed\": \"inf\" is not a finite number"},
        {"a required table with no rows", "Table_Fish.csv", fish, "No\n", 1,
         "\"Table/Table_Fish.csv\": the table needs at least 1 data row(s) and has 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(REEL_SOURCE_DIR "/assets", dir / "assets", fs::copy_options::recursive);
        if (*c.file) {
            const fs::path table = dir / "assets" / "Table" / c.file;
            std::string text = ReadFile(table);
            const size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, c.from.size(), c.to);
            std::ofstream(table, std::ios::binary) << text;
        }
        RunResult run = RunProgram("table_check", "'" + (dir / "assets").string() + "'", dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_NE(run.out.find(c.prints), std::string::npos) << run.out;
    }
    fs::remove_all(dir);
}
