/*
 * Turns the renderer's frame count into two log lines, each written at most once.
 * LoadingScreenShownNow only stores a time; the first AfterFrame that sees a drawn frame logs it,
 * and a later or the same call logs the playable frame.
 */
#include "app/StartupClock.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/sea/PlayerController.h"

StartupClock::StartupClock() : start(std::chrono::steady_clock::now()) {}

void StartupClock::LoadingScreenShownNow() {
    // The first call wins, so a splash time survives the call AfterFrame makes.
    if (!loadingAt) loadingAt = std::chrono::steady_clock::now();
}

void StartupClock::AfterFrame(uint64_t framesDrawn) {
    // framesSeen starts at 0: with counts 0, 0, 1 only the third call gets past here.
    if (playableShown || framesDrawn == framesSeen) return;  // nothing new reached the screen
    framesSeen = framesDrawn;
    LoadingScreenShownNow();
    if (!loadingNoted) {
        loadingNoted = true;
        Note("loading screen", *loadingAt);
    }
    if (IsPlayable()) {
        playableShown = true;
        Note("first playable frame", std::chrono::steady_clock::now());
    }
}

double StartupClock::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool StartupClock::IsPlayable() {
    // A missing manager or player yields null, which counts as not playable.
    GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    return game && game->IsLoadComplete() && game->CurrentGameStep() == GameStep::InGame && player &&
           player->EnableControl();
}

void StartupClock::Note(const char* what, TimePoint at) const {
    const double sinceMain = std::chrono::duration<double>(at - start).count();
    const double monotonic = std::chrono::duration<double>(at.time_since_epoch()).count();
    char line[160];
    std::snprintf(line, sizeof line, "Startup: %s shown %.3f s after main (monotonic clock %.6f s)", what,
                  sinceMain, monotonic);
    engine::Log::Info(line);
}
