#pragma once
// A started game on a fresh save folder with its own assets copy and a wall clock the test
// sets: the aquarium's saved times are written against it, and a restart (a new process
// on the same save) reads them back with the same clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/aquarium/AquariumFishController.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIAquarium.h"
#include "game/flow/GameManager.h"
#include "game/save/LocalClock.h"
#include "game/save/UserDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSession.h"

class AquariumTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("reel_aquarium_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "save");
        fs::copy(REEL_SOURCE_DIR "/assets", root / "assets", fs::copy_options::recursive);
        now = *LocalClock::FromLocal(2026, 6, 15, 12, 0, 0);
        LocalClock::SetNowSource([this] { return now; });
        ServiceSingletonRegistry::ResetAll();
    }
    void TearDown() override {
        session.reset();
        ServiceSingletonRegistry::ResetAll();
        LocalClock::SetNowSource({});
        std::filesystem::remove_all(root);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        std::ofstream out(root / "assets" / relative, std::ios::binary | std::ios::trunc);
        out << text;
    }

    bool Start() {
        session = std::make_unique<GameSession>(root / "save", root / "assets", 0.02f);
        bool playing = session->RunUntilPlaying(1000);
        session->engine.RunFrames(1);
        return playing;
    }
    bool Restart() {
        session.reset();
        return Start();
    }
    void Frames(int frames) { session->engine.RunFrames(frames); }

    // Moves the test's wall clock.
    void AdvanceClock(int seconds) { now += std::chrono::seconds(seconds); }
    DateTime Ago(int seconds) const { return now - std::chrono::seconds(seconds); }

    // A kept fish whose last coin fell `secondsAgo` before now.
    void KeepFish(FishType fish, int secondsAgo) {
        User()->NewAquariumFishData(fish);
        User()->SetDateTimeAquariumFishData(fish, Ago(secondsAgo));
    }
    // Whole seconds since the fish's saved last coin.
    int64_t LastCoinAge(FishType fish) {
        return LocalClock::WholeSecondsBetween(User()->GetAquariumFishData(fish)->GetDateTime(), now);
    }
    // The schedule key of a kept fish (its seconds until the next coin).
    float KeyOf(FishType fish) const {
        const auto& flocks = Aquarium()->FlockDatas();
        for (const auto& [key, indexes] : Aquarium()->Schedule())
            for (int index : indexes)
                if (flocks[static_cast<size_t>(index)].FishType == fish) return key;
        return NAN;
    }

    void EnterAquarium() {
        Game()->ChangeScene(GameStep::Aquarium);
        Frames(2);
    }

    GameManager* Game() const { return GameManager::instance(); }
    UserDataManager* User() const { return UserDataManager::instance(); }
    AquariumManager* Aquarium() const { return AquariumManager::instance(); }
    UIAquarium* Screen() const { return UIManager::instance()->GetUI<UIAquarium>(); }

    std::filesystem::path root;
    std::unique_ptr<GameSession> session;
    DateTime now;
};
