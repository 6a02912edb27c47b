#pragma once
// The game's sound output: one SDL audio device, a mixer of short one-shot voices and one
// looping background sound. The mixing runs on SDL's audio thread; the calls below may be
// made from the game's thread at any time. Which driver plays the sound is SDL's choice
// (SDL_AUDIODRIVER): the dummy driver in tests and headless runs, the disk driver writes
// the mixed samples to a file.
//
// Samples are mono floats in [-1, 1] at SampleRate(); the device takes 16-bit mono.

#include <memory>
#include <string>
#include <vector>

namespace engine {

using SoundClip = std::shared_ptr<const std::vector<float>>;

class Audio {
public:
    static constexpr int SampleRate = 22050;

    // Opens the device; false with `error` when there is none (play then stays silent).
    static bool Open(std::string* error);
    static void Close();
    static bool IsOpen();

    // Starts `clip` once at `volume`; the oldest voice makes room past the voice limit.
    static void Play(const SoundClip& clip, float volume);
    // The background sound, repeated until replaced; an empty clip stops it.
    static void SetLoop(const SoundClip& clip, float volume);
    // Muted, the device plays silence; voices started meanwhile are dropped.
    static void SetMuted(bool muted);
    static bool IsMuted();
    // Voices playing now (tests, the state dump).
    static int VoiceCount();
};

}  // namespace engine
