#include "game/fighter/PlainMath.h"

#include <cmath>

using engine::Vector2;

float PlainMath::AngleFromDirection(Vector2 dir) {
    Vector2 n = dir.normalized();
    // Clamp: a normalised vector may have |x| a hair above 1 and acos would return NaN.
    float a = std::acos(std::clamp(n.x, -1.0f, 1.0f)) * engine::Rad2Deg;
    return n.y > 0 ? a : 360.0f - a;
}

float PlainMath::AngleBetween(Vector2 A, Vector2 B) {
    Vector2 d = A - B;
    return std::atan2(d.y, d.x) * engine::Rad2Deg;
}

Vector2 PlainMath::ClosestOnLine(Vector2 origin, Vector2 direction, Vector2 point) {
    Vector2 u = direction.normalized();
    return origin + u * Vector2::Dot(point - origin, u);
}
