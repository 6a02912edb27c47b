/*
 * Runs a particle effect one step per frame: living particles age and move, then bursts and the
 * steady rate add new ones through a shared spawning routine, and last the cycle wraps or ends.
 * Starting from stopped rewinds the cycle and sorts the bursts, because the step walks them with a
 * single forward index. Drawing only reads the particle list and works out fade and size from each
 * age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling this while already playing keeps the cycle position; after Stop it starts again from
    // zero.
    if (!playing) {
        std::stable_sort(bursts.begin(), bursts.end(),
                         [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
        cycleTime = 0.0f;
        emissionCarry = 0.0f;
        nextBurst = 0;
    }
    playing = true;
    emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles.clear();
}

// Does not look at `emitting`, so it also works on a stopped system, whose particles Simulate
// still ages.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::RandomRange(float min, float max) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return min + (max - min) * d(generator);
}

Vector3 ParticleSystem::RandomInsideSphere() {
    // Points of the cube outside the unit ball are drawn again, which keeps the density even but
    // makes the number of random draws vary.
    for (;;) {
        Vector3 p(RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped, not queued: with 990 alive of 1000, Emit(30) adds 10.
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    Vector3 position(0.0f), direction = Vec::Up;
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Circle:
        case ParticleShape::Ring: {
            float angle = RandomRange(0.0f, 2.0f * Mathf::PI);
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            float r = shape == ParticleShape::Ring ? radius : radius * std::sqrt(RandomRange(0.0f, 1.0f));
            direction = Vector3(std::cos(angle), 0.0f, std::sin(angle));
            position = direction * r;
            break;
        }
        case ParticleShape::Sphere: {
            Vector3 p = RandomInsideSphere();
            position = p * radius;
            // A point almost at the centre has no usable direction, so it goes up.
            direction = glm::dot(p, p) > 1e-8f ? Vec::Normalized(p) : Vec::Up;
            break;
        }
    }
    Particle particle;
    float speed = startSpeed + RandomRange(0.0f, startSpeedRandom);
    // World particles are placed once and stay behind when the object moves; local ones follow it.
    if (simulationSpace == ParticleSpace::World) {
        particle.position = transform().TransformPoint(position);
        particle.velocity = transform().TransformDirection(direction) * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    // The floor keeps the lifetime above zero, as CollectDrawParticles divides by it.
    particle.lifetime = std::max(1e-3f, startLifetime + RandomRange(0.0f, startLifetimeRandom));
    particle.size = startSize + RandomRange(0.0f, startSizeRandom);
    particle.color = startColor;
    particles.push_back(particle);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    // Age and move the living ones first, so new particles start at age zero.
    Vector3 gravity = Vec::Down * (9.81f * gravityModifier);
    // Turned into the object's axes, so local particles still fall straight down in the world.
    if (simulationSpace == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Comes after the ageing above, so particles left by Stop still finish.
    if (!emitting) return;
    float before = cycleTime;
    cycleTime += deltaTime;
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= cycleTime) Emit(bursts[nextBurst++].count);
    // Only time inside the cycle counts: with duration 5, a step from 4.5 to 5.5 gives 0.5 s, or 5
    // particles at rate 10.
    float emitSeconds = std::min(cycleTime, duration) - std::min(before, duration);
    // At rate 10 and 0.016 s a frame 0.16 is owed each time, so the seventh frame emits one and
    // carries 0.12.
    emissionCarry += rateOverTime * std::max(0.0f, emitSeconds);
    int whole = static_cast<int>(emissionCarry);
    emissionCarry -= static_cast<float>(whole);
    Emit(whole);

    if (cycleTime >= duration) {
        if (looping) {
            // The overshoot is kept: 5.5 of 5 becomes 0.5. The floor avoids a zero divisor.
            cycleTime = std::fmod(cycleTime, std::max(duration, 1e-3f));
            nextBurst = 0;
            // Bursts early in the new cycle that the wrap skipped over.
            while (nextBurst < bursts.size() && bursts[nextBurst].time <= cycleTime)
                Emit(bursts[nextBurst++].count);
        } else {
            emitting = false;
            playing = false;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Appends to `out` without clearing it, so several systems can share one list.
void ParticleSystem::CollectDrawParticles(std::vector<DrawParticle>& out) const {
    for (const Particle& p : particles) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color over = LerpColor(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        Color c(p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a);
        float size = p.size * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
        Vector3 world =
            simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
        out.push_back({world, size, c});
    }
}

}  // namespace engine
