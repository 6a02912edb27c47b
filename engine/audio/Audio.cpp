/*
 * Mixes short voices and one looping sound into a single 16-bit stream that SDL's audio thread
 * pulls through a callback. All state sits in one process-wide mixer: the game's thread adds or
 * drops voices, while the callback advances their positions and removes the finished ones. Voices
 * and loop change under the device lock while a device is open. Play does nothing before Open
 * succeeds, whereas a loop or mute set earlier is kept and takes effect once the device starts.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace engine {
namespace {

constexpr size_t kVoiceLimit = 16;

struct Voice {
    SoundClip clip;
    float volume = 1.0f;
    size_t position = 0;
};

struct Mixer {
    SDL_AudioDeviceID device = 0;
    bool ownsSubsystem = false;
    bool muted = false;
    std::deque<Voice> voices;  // guarded by the device lock once the device is open
    Voice loop;
};

Mixer& State() {
    static Mixer mixer;  // the one sound output of the process
    return mixer;
}

// Runs on SDL's audio thread, under the device lock.
void Fill(void*, Uint8* stream, int length) {
    Mixer& m = State();
    auto* out = reinterpret_cast<int16_t*>(stream);
    // SDL gives the length in bytes, so 1024 bytes are 512 mono samples.
    const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
    for (size_t i = 0; i < count; ++i) {
        float sample = 0.0f;
        if (m.loop.clip && !m.loop.clip->empty()) {
            sample += (*m.loop.clip)[m.loop.position] * m.loop.volume;
            // The loop advances even while muted, so unmuting picks it up further on, not where it
            // fell silent.
            m.loop.position = (m.loop.position + 1) % m.loop.clip->size();
        }
        for (Voice& voice : m.voices)
            if (voice.position < voice.clip->size()) sample += (*voice.clip)[voice.position++] * voice.volume;
        // Many voices at once saturate softly instead of clipping.
        sample = m.muted ? 0.0f : std::tanh(sample);
        out[i] = static_cast<int16_t>(std::lround(sample * 32767.0f));
    }
    // Finished voices leave after the whole block; until then the position check above skips them.
    std::erase_if(m.voices, [](const Voice& v) { return v.position >= v.clip->size(); });
}

// Holds the audio thread off the mixer while the game's thread changes it.
class Lock {
public:
    Lock() : device(State().device) {
        if (device) SDL_LockAudioDevice(device);
    }
    ~Lock() {
        if (device) SDL_UnlockAudioDevice(device);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device;
};

}  // namespace

bool Audio::Open(std::string* error) {
    // State() builds the mixer before the exit handler is registered, so at exit Close runs ahead
    // of the mixer's destructor.
    Mixer& m = State();
    if (m.device) return true;
    // A process that ends without closing the device must not leave SDL's audio thread
    // mixing from a mixer that is being torn down.
    static const bool closesAtExit = std::atexit([] { Audio::Close(); }) == 0;
    (void)closesAtExit;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = std::string("no sound: ") + SDL_GetError();
            return false;
        }
        // Remembered so that Close shuts the audio subsystem down only if Open started it.
        m.ownsSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = Fill;
    SDL_AudioSpec obtained{};
    // The final 0 allows no format changes: SDL converts for the hardware, and Fill can rely on
    // 16-bit mono.
    m.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!m.device) {
        if (error) *error = std::string("no sound device: ") + SDL_GetError();
        if (m.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.ownsSubsystem = false;
        return false;
    }
    SDL_PauseAudioDevice(m.device, 0);
    return true;
}

void Audio::Close() {
    Mixer& m = State();
    // The device closes first: once this returns the callback no longer runs, so the voices can be
    // cleared without the lock.
    if (m.device) SDL_CloseAudioDevice(m.device);
    m.device = 0;
    m.voices.clear();
    m.loop = Voice{};
    m.muted = false;
    if (m.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.ownsSubsystem = false;
}

bool Audio::IsOpen() {
    return State().device != 0;
}

void Audio::Play(const SoundClip& clip, float volume) {
    if (!clip || clip->empty() || !IsOpen()) return;
    Lock lock;
    Mixer& m = State();
    if (m.muted) return;
    if (m.voices.size() >= kVoiceLimit) m.voices.pop_front();
    m.voices.push_back(Voice{clip, volume, 0});
}

void Audio::SetLoop(const SoundClip& clip, float volume) {
    Lock lock;
    Mixer& m = State();
    // Setting the same clip again changes its volume but keeps its position, so the sound does not
    // restart.
    if (m.loop.clip == clip) {
        m.loop.volume = volume;
        return;
    }
    m.loop = Voice{clip, volume, 0};
}

void Audio::SetMuted(bool muted) {
    Lock lock;
    Mixer& m = State();
    m.muted = muted;
    if (muted) m.voices.clear();
}

bool Audio::IsMuted() {
    return State().muted;
}

int Audio::VoiceCount() {
    Lock lock;
    return static_cast<int>(State().voices.size());
}

}  // namespace engine
