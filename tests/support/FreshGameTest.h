#pragma once
// A test that starts the whole game on a fresh save folder with its own copy of the assets,
// so it can change a table, a stage or a settings file before the start, and restart it as
// a new process on the same save. Frames last one fixed step each (0.02 s). The folder goes
// with the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/ServiceSingleton.h"
#include "tests/support/GameSession.h"

class FreshGameTest : public ::testing::Test {
protected:
    explicit FreshGameTest(std::string folderPrefix) : prefix(std::move(folderPrefix)) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "save");
        fs::copy(REEL_SOURCE_DIR "/assets", root / "assets", fs::copy_options::recursive);
        engine::Log::ClearLines();
        ServiceSingletonRegistry::ResetAll();
    }
    void TearDown() override {
        session.reset();
        ServiceSingletonRegistry::ResetAll();
        std::filesystem::remove_all(root);
    }

    // Replaces a file of the test's assets copy (before Start).
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::ofstream out(root / "assets" / relative, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Builds the game and runs it until the player is at sea.
    virtual bool Start() {
        session = std::make_unique<GameSession>(root / "save", root / "assets", 0.02f);
        const bool playing = session->RunUntilPlaying(1000);
        session->engine.RunFrames(1);
        return playing;
    }
    // The process ends and a new one starts on the same save folder.
    bool Restart() {
        session.reset();
        return Start();
    }

    std::filesystem::path root;  // save/ and assets/ of this test
    std::unique_ptr<GameSession> session;

private:
    std::string prefix;
};
