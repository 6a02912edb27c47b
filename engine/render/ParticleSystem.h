#pragma once
// Simple CPU particles drawn as soft camera-facing quads: splashes, sparkles, the radar's
// range ring, the transition burst. Simulated in Update with game time (or real time).
//
// Particles draw on their own small random generator, seeded per system, so effects never
// shift the game's random sequence and the same frame always looks the same.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

enum class ParticleShape {
    Point,   // from the origin, along the object's up
    Circle,  // from a disc on the object's XZ plane, outwards
    Sphere,  // from inside a sphere, outwards
    Ring,    // from the edge of the disc, outwards (range circles)
};
enum class ParticleSpace { World, Local };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

struct Particle {
    Vector3 position{0.0f};  // world space, or local to the system in Local space
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Component {
public:
    // Main settings.
    float duration = 5.0f;  // one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float startLifetime = 1.0f;
    float startLifetimeRandom = 0.0f;  // plus up to this much at random
    float startSpeed = 1.0f;
    float startSpeedRandom = 0.0f;
    float startSize = 0.2f;
    float startSizeRandom = 0.0f;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0.0f;  // times 9.81 downwards
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::World;

    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0.5f;

    // Over the lifetime of each particle: colour is multiplied from start to end, size too.
    Color colorOverLifetimeStart{1, 1, 1, 1};
    Color colorOverLifetimeEnd{1, 1, 1, 0};
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;

    // Control.
    void Play();
    void Stop(bool clear = false);  // stops emitting; living particles finish unless `clear`
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    bool IsAlive() const { return playing || !particles.empty(); }
    int particleCount() const { return static_cast<int>(particles.size()); }
    float time() const { return cycleTime; }
    void SetRandomSeed(uint32_t seed) { generator.seed(seed); }

    // Advances the simulation; Update calls it with the frame's delta.
    void Simulate(float deltaTime);

    // For the renderer: a particle's world position, current size and colour.
    struct DrawParticle {
        Vector3 position;
        float size;
        Color color;
    };
    void CollectDrawParticles(std::vector<DrawParticle>& out) const;

    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    float RandomRange(float min, float max);
    Vector3 RandomInsideSphere();

    std::vector<Particle> particles;
    std::mt19937 generator{0x5eed1234u};
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0.0f;
    float emissionCarry = 0.0f;  // fractional particles owed by rateOverTime
    size_t nextBurst = 0;
};

}  // namespace engine
