#pragma once
// A test that starts the whole game in a save folder of its own and waits until it is at sea;
// the folder goes with the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/GameSession.h"

class PlayingGameTest : public ::testing::Test {
protected:
    explicit PlayingGameTest(std::string folderPrefix) : prefix(std::move(folderPrefix)) {}
    void SetUp() override {
        saveDir = std::filesystem::temp_directory_path() /
                  (prefix + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        session = std::make_unique<GameSession>(saveDir, REEL_SOURCE_DIR "/assets", 1.0f / 30.0f);
        ASSERT_TRUE(session->RunUntilPlaying());
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(saveDir);
    }

    std::filesystem::path saveDir;
    std::unique_ptr<GameSession> session;

private:
    std::string prefix;
};
