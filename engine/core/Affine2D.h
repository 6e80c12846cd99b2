#pragma once
// 2D affine matrix (rotation/scale/shear + translation) for transform hierarchies.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2D {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The linear part of *this * {lc, ls, -ls, lc, 0, 0} (a turn given by its cosine and sine),
    // each entry the same products and sum as operator* makes, four at a time where the compiler
    // has vectors; the translation is left for the caller.
    Affine2D TimesTurn(float lc, float ls) const {
#if defined(__GNUC__)
        typedef float Lanes __attribute__((vector_size(16)));
        const Lanes left = {a, b, a, b}, right = {c, d, c, d};
        const Lanes x = {lc, lc, -ls, -ls}, y = {ls, ls, lc, lc};
        const Lanes r = left * x + right * y;
        return {r[0], r[1], r[2], r[3], 0, 0};
#else
        return {a * lc + c * ls, b * lc + d * ls, a * -ls + c * lc, b * -ls + d * lc, 0, 0};
#endif
    }
    Vector2 Point(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Vector2 Vector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace engine
