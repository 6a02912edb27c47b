#include "game/core/Function.h"

#include <cmath>

float Function::CalulateFishTime(float fishPower, float rodPower) {
    if (rodPower > 0.0f) return fishPower / rodPower;
    return 0.1f;
}

float Function::GetAngle(engine::Vector2 from, engine::Vector2 to) {
    float angle = engine::Vec::SignedAngle(from, to);
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

float Function::GetAngle(float x, float y) {
    float angle = std::atan2(x, y) * (180.0f / 3.1415927f);
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}
