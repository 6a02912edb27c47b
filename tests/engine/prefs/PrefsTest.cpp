/*
 * Exercises the key-value store and the asset reader on real files in a scratch folder that each
 * test makes afresh and removes at its end. The store is reached through static calls, so a test
 * that opens it shares it with the whole process and closes it again before its folder goes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/prefs/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path FreshDir(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / ("reel_" + std::string(name) + "_" + std::to_string(::getpid()));
    // Process ids come round again, so a folder left by an aborted run could otherwise bring old
    // keys into this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(Prefs, ValuesSurviveReopeningTheStore) {
    fs::path dir = FreshDir("prefs");
    ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
    EXPECT_FALSE(Prefs::HasKey("GameData"));
    ASSERT_TRUE(Prefs::SetString("GameData", "abc"));
    ASSERT_TRUE(Prefs::SetString("GameData", "def"));  // replaces
    // The explicit length 3 keeps the zero byte. Cut as a C string, the value would come back with
    // size 1.
    ASSERT_TRUE(Prefs::SetString("Other", std::string("x\0y", 3)));
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
    EXPECT_EQ(Prefs::GetString("GameData", ""), "def");
    EXPECT_EQ(Prefs::GetString("Other", "").size(), 3u);
    EXPECT_TRUE(Prefs::DeleteKey("GameData"));
    EXPECT_FALSE(Prefs::HasKey("GameData"));
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"Other"});
    Prefs::Close();
    fs::remove_all(dir);
}

TEST(Prefs, AnUnusableFileIsAClearError) {
    fs::path dir = FreshDir("prefs_bad");
    {
        std::FILE* f = std::fopen((dir / "prefs.sqlite3").c_str(), "w");
        std::fputs("this is not a database, just text that is long enough to be read as a header....", f);
        std::fclose(f);
    }
    std::string error;
    EXPECT_FALSE(Prefs::Open(dir / "prefs.sqlite3", &error));
    EXPECT_NE(error.find("prefs.sqlite3"), std::string::npos) << error;
    EXPECT_FALSE(Prefs::IsOpen());
    fs::remove_all(dir);
}

TEST(Assets, PathsStayInsideTheAssetsFolder) {
    fs::path dir = FreshDir("assets");
    fs::create_directories(dir / "Table");
    {
        std::FILE* f = std::fopen((dir / "Table" / "a.csv").c_str(), "w");
        std::fputs("x", f);
        std::fclose(f);
    }
    Assets::SetRoot(dir);
    EXPECT_EQ(Assets::ReadBytes("Table/a.csv").value_or(""), "x");
    EXPECT_FALSE(Assets::Resolve("../outside.csv"));
    // One step down and two up ends outside the root although the path begins with a real
    // subfolder.
    EXPECT_FALSE(Assets::Resolve("Table/../../outside.csv"));
    // Joining an absolute path with std::filesystem drops the left side, so the root alone would
    // not hold it back.
    EXPECT_FALSE(Assets::Resolve("/etc/passwd"));
    std::string error;
    EXPECT_FALSE(Assets::ReadBytes("Table/missing.csv", &error));
    EXPECT_NE(error.find("missing.csv"), std::string::npos);
    fs::remove_all(dir);
}
