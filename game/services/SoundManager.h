#pragma once
// The game's sounds: short effects for what the player does and sees (a catch, a splash,
// coins flying and landing, a sale, a purchase, a button tap, a popup) and a quiet sea
// ambience under play. All of them are synthesised here at start-up; SDL's audio plays
// them. The Sound switch of the options mutes everything and is kept in the preferences.
//
// Anyone may ask for an effect through the static Play; without the service (small test
// scenes) nothing is played.

#include <array>
#include <string_view>

#include "engine/audio/Audio.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"

#define REEL_GAME_SOUNDS(X) \
    X(Catch, 0) X(Splash, 1) X(CoinFly, 2) X(CoinLand, 3) X(Sale, 4) X(Purchase, 5) X(Tap, 6) X(Popup, 7)
REEL_INDEX_ENUM(GameSound, REEL_GAME_SOUNDS)

class SoundManager : public ServiceSingleton<SoundManager> {
public:
    static constexpr std::string_view TypeName = "SoundManager";
    static constexpr const char* SoundOnKey = "SoundOn";  // preferences: "1" on, "0" off

    // Plays `sound` unless the same one started a moment ago (a shower of coins is one sound).
    static void Play(GameSound sound);

    // The Sound switch: saved at once and applied to the device.
    bool IsSoundOn() const { return soundOn; }
    void SetSoundOn(bool on);

    // The clip of an effect and of the ambience (tests look for them in what was played).
    const engine::SoundClip& Clip(GameSound sound) const { return clips[static_cast<size_t>(ToInt(sound))]; }
    const engine::SoundClip& Ambience() const { return ambience; }
    int PlayedCount(GameSound sound) const { return played[static_cast<size_t>(ToInt(sound))]; }

    // The ambience follows the screen: the sea and the aquarium have it, loading does not.
    void SetAmbience(bool on);
    bool IsAmbienceOn() const { return ambienceOn; }
    void OnDestroy() override;

protected:
    bool Init() override;

private:
    void PlayNow(GameSound sound);

    std::array<engine::SoundClip, GameSoundCount> clips;
    engine::SoundClip ambience;
    std::array<float, GameSoundCount> lastStarted{};  // real seconds; -1 before the first
    std::array<int, GameSoundCount> played{};
    bool soundOn = true;
    bool ambienceOn = false;
};
