/*
 * Draws all random values from one process-wide 64-bit Mersenne Twister, so a seed and the order
 * of calls fix the whole sequence. The helpers reach it through Generator, which also counts the
 * use. Adding or reordering calls therefore shifts the results that follow.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(DefaultSeed);  // the process's one generator, seeded by InitState
    ++DrawCount();
    return generator;
}

uint64_t& Random::DrawCount() {
    static uint64_t draws = 0;  // uses of the generator since its seed
    return draws;
}

uint64_t Random::Draws() {
    return DrawCount();
}

void Random::InitState(uint64_t seed) {
    // Generator counts this access as a use, so the counter is zeroed after seeding, not before.
    Generator().seed(seed);
    DrawCount() = 0;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    uint64_t bits = Generator()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range leaves the generator untouched and adds no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly by area: a value of 0.25 gives radius 0.5.
    float radius = std::sqrt(Value());
    return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace engine
