/*
 * Provides the arithmetic on points, colours, areas and angles, as plain values without shared
 * state. Angles are in degrees at the interface and turn into radians only inside the
 * trigonometric calls; positive angles run counter-clockwise with y pointing up. The Lerp
 * functions clamp t to 0..1, so they do not run past their ends, while LerpUnclamped does. Vector2
 * and Vector3 convert into each other implicitly, which lets 2D code take 3D positions and ignore
 * their depth. SmoothDamp is the one function that carries state from step to step, in a variable
 * owned by its caller.
 */
#pragma once
// Small value types shared by every engine module: vectors, colours, rectangles, angles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the components exactly, with no tolerance; for computed values,
    // Mathf::Approximately on each component is the tolerant way.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths, without the square root: a vector is shorter than r when this
    // is below r * r, for r not negative.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A vector no longer than 1e-5 gives zero, which
    // avoids dividing by almost nothing, so callers cannot count on a length of 1.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1, and swapping them
    // gives -1. SignedAngle takes its sign from this.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Signed angle from a to b in degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 a, Vector2 b) { return std::atan2(Cross(a, b), Dot(a, b)) * Rad2Deg; }
    // Unsigned angle in degrees.
    static float Angle(Vector2 a, Vector2 b) { return std::fabs(SignedAngle(a, b)); }
    // Turns counter-clockwise about the origin: (1, 0) by 90 degrees gives (0, 1), up to rounding.
    Vector2 Rotated(float degrees) const {
        float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's usual
    // Drops z, so a trip through Vector2 and back returns with z at 0.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Maps 0..255 onto 0..1, with both ends exact: 255 gives 1 and 128 gives about 0.502.
    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Tints channel by channel, alpha included: white changes nothing, and an alpha of 0.5 halves
    // the other's alpha.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so two rectangles that share an edge both contain the points
    // on it. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
};

// Axis-aligned bounds (centre + extents), as colliders and renderers report them.
struct Bounds {
    // extents is half the size: a centre of (5, 5) with extents (1, 2) spans (4, 3) to (6, 7).
    Vector2 center, extents;
    constexpr Vector2 min() const { return center - extents; }
    constexpr Vector2 max() const { return center + extents; }
    constexpr Vector2 size() const { return extents * 2; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

namespace Mathf {
// lo must not be greater than hi, as std::clamp requires.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends would divide by zero, so they give 0. A descending range works too: from 10 to 0, the
// value 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target exactly prevents overshoot: with a step of 0.3 towards 10, 9 becomes
    // 9.3 but 9.8 becomes 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Wraps an angle in degrees to (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod is skipped where its result is known: within a turn it returns the difference
    // unchanged, and within two turns |d| - 360 with the sign of d, a subtraction that is exact
    // (|d| is at most twice 360). Both give fmod's bits, the zero's sign included. Bone angles
    // of a fighter that has flipped over land in the second case every step.
    float d = target - current;
    // Written as a negated comparison so that NaN enters the branch too; it then fails the next
    // test and comes out of fmod as NaN.
    if (float a = std::fabs(d); !(a < 360.0f)) {
        if (a < 720.0f) {
            float r = a - 360.0f;
            d = d < 0 ? -r : r;
        } else {
            d = std::fmod(d, 360.0f);
        }
    }
    // By now d lies strictly between -360 and 360, so one turn is enough. From 350 to 10, d is
    // -340 and becomes 20. Exactly -180 becomes 180, while 180 stays, which gives opposite
    // directions a single answer.
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
// The tolerance is relative for values above 1 and fixed at 1e-6 below that: around 1000 it is
// 0.001.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Critically damped spring towards target (the usual game-engine smooth damp).
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = INFINITY) {
    // Keeps the division below from hitting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    // Limits the speed by pulling the target closer: a gap longer than maxChange is cut to that
    // length, and target is recomputed from it. originalTo keeps the real target for the overshoot
    // test.
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    // The caller has to pass the same velocity variable on each step, since the next step
    // continues from this value.
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Catches a step past the real target: going from 0 to 10 and arriving at 10.2 makes both
    // sides true, and the result is set to 10.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}
}  // namespace Mathf

}  // namespace engine
