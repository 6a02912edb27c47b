#pragma once
// Vector and quaternion types and the math helpers the game's formulas are written in.
// Space is left-handed, Y up, +Z forward, +X right; angles are in degrees; Euler angles
// apply Z, then X, then Y. A positive rotation about +Y turns +Z towards +X.
// The helpers the fixed step calls for every fish each step are defined here, so they are
// inlined where they are used (the same operations in the same order: the same numbers).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // "#RRGGBB" or "#RRGGBBAA"; returns false (and leaves `out` alone) on anything else.
    static bool TryParseHex(const std::string& text, Color& out);
    std::string ToHex() const;  // "#RRGGBBAA"
    bool operator==(const Color&) const = default;
};

Color LerpColor(const Color& a, const Color& b, float t);  // t clamped to 0..1

namespace Mathf {
inline constexpr float PI = 3.1415927f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max);
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
float Sign(float f);  // 1 for zero and above, like the engine convention
bool Approximately(float a, float b);
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
// Critically damped spring towards target; `currentVelocity` is carried across calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
}  // namespace Mathf

namespace Vec {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};

inline float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
inline Vector3 Normalized(const Vector3& v) {  // zero for (near) zero vectors
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}
Vector2 Normalized(const Vector2& v);
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
float Angle(const Vector3& from, const Vector3& to);  // unsigned, degrees
float Angle(const Vector2& from, const Vector2& to);  // unsigned, degrees
// Signed angle from `from` to `to`, counter-clockwise positive, in [-180, 180].
float SignedAngle(const Vector2& from, const Vector2& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
}  // namespace Vec

namespace Quat {
inline const Quaternion Identity{1, 0, 0, 0};
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& euler);
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
inline Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn = Vec::Up) {
    Vector3 forward = Vec::Normalized(forwardIn);
    if (glm::dot(forward, forward) < 1e-10f) return Identity;
    Vector3 right = glm::cross(upIn, forward);
    if (glm::dot(right, right) < 1e-10f) {
        // Forward parallel to up: pick any perpendicular right.
        right = glm::cross(Vec::Forward, forward);
        if (glm::dot(right, right) < 1e-10f) right = Vec::Right;
    }
    right = Vec::Normalized(right);
    Vector3 up = glm::cross(forward, right);
    glm::mat3 basis(right, up, forward);  // columns
    return glm::normalize(glm::quat_cast(basis));
}
inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {  // t clamped
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
inline Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
inline Quaternion Normalize(const Quaternion& q) {
    return glm::normalize(q);
}
float Dot(const Quaternion& a, const Quaternion& b);
}  // namespace Quat

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace engine
