/*
 * Converts colours, eases and rounds scalars, and builds vector, quaternion and transform helpers
 * on top of glm. The functions keep no state of their own: the velocity of SmoothDamp belongs to
 * the caller, who passes the same variable back on each step. Angles go in and out in degrees and
 * are radians just around the trigonometric calls. The quaternion code leans on the vector code,
 * and both use the scalar helpers for clamping.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color Color::FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Accepts "#RRGGBB" or "#RRGGBBAA" in either case, with alpha 255 when left out. "#FF8000" gives
// 255, 128, 0, 255. On failure `out` is untouched, because it is written after every digit has
// passed.
bool Color::TryParseHex(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            v = v * 16 + static_cast<unsigned>(d);
        }
        values[i] = v;
    }
    out = FromRgba8(values[0], values[1], values[2], values[3]);
    return true;
}

std::string Color::ToHex() const {
    // Clamps first, so a channel outside 0 to 1 still fits two digits; 0.5 becomes 127.5, rounds
    // to 128 and prints as 80.
    auto byte = [](float f) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buffer;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

namespace Mathf {

int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
    // Equal ends give 0 instead of a division by zero. Reversed ends work too: from 10 to 0, the
    // value 2.5 gives 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // The floor makes negatives wrap upwards: -30 with length 360 gives 330. The clamp catches
    // rounding that lands just outside the range; `length` must not be zero.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// The shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is 340
// - 360 = -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Sign(float f) {
    // Zero counts as positive, so the signed angles below never lose their size to a zero sign.
    return f >= 0.0f ? 1.0f : -1.0f;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand, and the Epsilon term keeps it from vanishing
    // near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Round(float value) {
    return std::nearbyint(value);
}  // default rounding mode: halves to even
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x for a critically damped spring: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the distance the spring sees: from 0 to 100 with maxSpeed 10 and
    // smoothTime 1, it chases 10 for this step.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree when the step has reached or passed the real target from either direction;
    // it then lands exactly there with zero velocity.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace Mathf

namespace Vec {

Vector2 Normalized(const Vector2& v) {
    // Vectors no longer than 1e-5 become zero, since dividing by such a length would blow up
    // rounding noise.
    float m = std::sqrt(glm::dot(v, v));
    return m > 1e-5f ? v / m : Vector2(0.0f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float distance = Magnitude(delta);
    // The zero-distance test also protects the division below. A negative step skips the arrival
    // test and moves away from the target.
    if (distance == 0.0f || (maxDistanceDelta >= 0 && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = glm::dot(change, change);
    // Shortens the whole vector rather than each axis, so the speed limit does not bend the
    // direction of travel.
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    Vector3 clampedTarget = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = clampedTarget + (change + temp) * exp;
    // A positive dot product means the output lies beyond the target as seen from the start, so it
    // snaps there and stops.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vector3(0.0f);
    }
    return output;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqr = glm::dot(planeNormal, planeNormal);
    if (sqr < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 3) with normal (0, 2,
    // 0) gives (1, 0, 3).
    return v - planeNormal * glm::dot(v, planeNormal) / sqr;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float dot = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Angle(const Vector2& from, const Vector2& to) {
    return Angle(Vector3(from.x, from.y, 0.0f), Vector3(to.x, to.y, 0.0f));
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    float unsignedAngle = Angle(from, to);
    // The sign is that of the 2D cross product: (1, 0) to (0, 1) is +90 and the reverse is -90.
    // Opposite vectors give +180.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    // The turn is positive when the cross product points along `axis` or at right angles to it.
    float sign = Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
    return unsignedAngle * sign;
}

}  // namespace Vec

namespace Quat {

Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
    return glm::angleAxis(angleDegrees * Mathf::Deg2Rad, Vec::Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(y, Vec::Up) * AngleAxis(x, Vec::Right) * AngleAxis(z, Vec::Forward);
}

Quaternion Euler(const Vector3& euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Inverse of Y * X * Z: read X from the rotated forward's elevation.
    Matrix4 m = glm::mat4_cast(q);
    // m[col][row]; rotated basis vectors are the columns.
    float sinX = -m[2][1];
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float x, y, z;
    // Within about a quarter of a degree of straight up or down, Y and Z turn about the same line
    // and cannot be told apart; the other branch sets Z to 0 and puts the whole turn into Y.
    if (std::fabs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = std::asin(sinX);
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * Mathf::Rad2Deg;
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0) degrees += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must come out as 0.
        if (degrees >= 360.0f) degrees -= 360.0f;
        return degrees;
    };
    return Vector3(wrap(x), wrap(y), wrap(z));
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way
    // round.
    Quaternion target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                                     a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The dot product is the cosine of half the angle, hence the doubling below; its absolute
    // value treats q and -q as equal.
    float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle reports 0 below roughly 0.16 degrees, so the turn finishes exactly on `to` and the
    // division below never sees zero.
    if (angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle)));
}

}  // namespace Quat

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Scaling the rotation's columns applies scale first, then rotation, then the translation held
    // in the last column.
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace engine
