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
#include "tests/support/FreshGameTest.h"

class AquariumTest : public FreshGameTest {
protected:
    AquariumTest() : FreshGameTest("reel_aquarium_") {}
    void SetUp() override {
        FreshGameTest::SetUp();
        now = *LocalClock::FromLocal(2026, 6, 15, 12, 0, 0);
        LocalClock::SetNowSource([this] { return now; });
    }
    void TearDown() override {
        FreshGameTest::TearDown();
        LocalClock::SetNowSource({});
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

    DateTime now;
};
