// Sections: synthesis - the service - the ambience.

#include "game/services/SoundManager.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"

namespace {

// ---- Synthesis. Each effect has a pitch of its own, so the effects stay apart to the ear.

constexpr float kRate = static_cast<float>(engine::Audio::SampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRepeatGap = 0.06f;  // real seconds in which the same effect is not restarted

struct Note {
    float frequency;
    float start, length;  // seconds into the clip
    float amplitude;
    float decay;  // per second, of the exponential fade after the attack
};

// `overtone` adds a partial at `overtoneRatio` times each note's pitch; the ratio is kept off
// the whole numbers so that no effect's partial falls on another effect's pitch.
engine::SoundClip Notes(const std::vector<Note>& notes, float overtone = 0.0f, float overtoneRatio = 2.76f) {
    float end = 0.0f;
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(end * kRate) + 1, 0.0f);
    for (const Note& n : notes) {
        const size_t from = static_cast<size_t>(n.start * kRate),
                     count = static_cast<size_t>(n.length * kRate);
        for (size_t i = 0; i < count && from + i < samples->size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float attack = std::min(1.0f, t / 0.006f);
            const float release = std::min(1.0f, (n.length - t) / 0.01f);
            const float envelope = attack * release * std::exp(-n.decay * t);
            const float phase = kTwoPi * n.frequency * t;
            (*samples)[from + i] +=
                n.amplitude * envelope * (std::sin(phase) + overtone * std::sin(overtoneRatio * phase));
        }
    }
    return samples;
}

// Noise through a first-order filter: `highPass` keeps the hiss (a splash), else the rumble.
std::shared_ptr<std::vector<float>> Noise(float seconds, float amplitude, float decay, bool highPass,
                                          uint32_t seed) {
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * kRate), 0.0f);
    uint32_t state = seed;
    float previousIn = 0.0f, low = 0.0f;
    for (size_t i = 0; i < samples->size(); ++i) {
        state = state * 1664525u + 1013904223u;  // a private generator: the game's stays untouched
        const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        float shaped;
        if (highPass) {
            shaped = white - previousIn;
            previousIn = white;
        } else {
            low += (white - low) * 0.02f;
            shaped = low * 6.0f;
        }
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.01f);
        (*samples)[i] = amplitude * attack * std::exp(-decay * t) * shaped;
    }
    return samples;
}

engine::SoundClip Synthesise(GameSound sound) {
    switch (sound) {
        case GameSound::Catch:  // a round "plop" as the fish leaves the water
            return Notes({{784.0f, 0.0f, 0.2f, 0.4f, 14.0f}});
        case GameSound::Splash:
            return Noise(0.35f, 0.45f, 9.0f, true, 17u);
        case GameSound::CoinFly:
            return Notes({{1760.0f, 0.0f, 0.06f, 0.22f, 30.0f}});
        case GameSound::CoinLand:  // a bright ping
            return Notes({{2637.0f, 0.0f, 0.22f, 0.28f, 18.0f}}, 0.5f);
        case GameSound::Sale:  // two rising chimes
            return Notes({{1318.5f, 0.0f, 0.14f, 0.32f, 10.0f}, {1568.0f, 0.12f, 0.24f, 0.32f, 8.0f}});
        case GameSound::Purchase:
            return Notes({{1174.7f, 0.0f, 0.12f, 0.32f, 8.0f}, {1396.9f, 0.1f, 0.26f, 0.32f, 7.0f}});
        case GameSound::Tap:
            return Notes({{1046.5f, 0.0f, 0.05f, 0.3f, 40.0f}});
        case GameSound::Popup:  // a soft swell
            return Notes({{523.3f, 0.0f, 0.18f, 0.3f, 6.0f}});
    }
    return nullptr;
}

// Eight seconds of low rumble swelling twice, like waves; the ends meet without a click.
engine::SoundClip SeaAmbience() {
    constexpr float kSeconds = 8.0f;
    auto samples = Noise(kSeconds, 0.16f, 0.0f, false, 91u);
    const size_t count = samples->size();
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float swell = 0.65f + 0.35f * std::sin(kTwoPi * t * 2.0f / kSeconds);
        (*samples)[i] *= swell;
    }
    constexpr size_t kBlend = static_cast<size_t>(0.25f * kRate);
    for (size_t i = 0; i < kBlend && i < count / 2; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(kBlend);
        (*samples)[i] = (*samples)[i] * w + (*samples)[count - kBlend + i] * (1.0f - w);
    }
    samples->resize(count - kBlend);
    return samples;
}

}  // namespace

// ---- The service.

bool SoundManager::Init() {
    if (!ServiceSingleton<SoundManager>::Init()) return false;
    for (int i = 0; i < GameSoundCount; ++i) {
        clips[static_cast<size_t>(i)] = Synthesise(static_cast<GameSound>(i));
        lastStarted[static_cast<size_t>(i)] = -1.0f;
    }
    ambience = SeaAmbience();
    soundOn = engine::Prefs::GetString(SoundOnKey, "1") != "0";
    std::string error;
    if (!engine::Audio::Open(&error)) engine::Log::Warning("Sound is off: " + error);
    engine::Audio::SetMuted(!soundOn);
    engine::Button::SetAnyClickListener([] { Play(GameSound::Tap); });
    return true;
}

void SoundManager::OnDestroy() {
    if (IsInstance() && instance() == this) {
        engine::Button::SetAnyClickListener({});
        engine::Audio::Close();
    }
    ServiceSingleton<SoundManager>::OnDestroy();
}

void SoundManager::SetSoundOn(bool on) {
    soundOn = on;
    std::string error;
    if (!engine::Prefs::SetString(SoundOnKey, on ? "1" : "0", &error))
        engine::Log::Error("Sound switch not saved: " + error);
    engine::Audio::SetMuted(!on);
}

void SoundManager::Play(GameSound sound) {
    if (IsInstance()) instance()->PlayNow(sound);
}

void SoundManager::PlayNow(GameSound sound) {
    const size_t index = static_cast<size_t>(ToInt(sound));
    const float now = engine::Time::unscaledTime();
    if (lastStarted[index] >= 0.0f && now - lastStarted[index] < kRepeatGap) return;
    lastStarted[index] = now;
    if (!soundOn) return;
    ++played[index];
    engine::Audio::Play(clips[index], 1.0f);
}

// ---- The ambience.

void SoundManager::SetAmbience(bool on) {
    if (on == ambienceOn) return;
    ambienceOn = on;
    engine::Audio::SetLoop(on ? ambience : nullptr, 0.8f);
}
