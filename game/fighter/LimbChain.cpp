/*
 * Bends a chain of points towards a target in place: Solve lays it straight when the target is too
 * far, otherwise sweeps it from tip and root in turn, and ApplyPole then flips middle joints to
 * the pole's side.
 */
#include "game/fighter/LimbChain.h"

#include <cmath>
#include <limits>

#include "game/fighter/PlainMath.h"

using engine::Vector2;

Vector2 LimbChain::Unit(Vector2 v) {
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    return m > 0 ? Vector2{v.x / m, v.y / m} : Vector2{};
}

int LimbChain::Solve(std::span<Vector2> positions, std::span<const float> bonesLength,
                     std::span<const Vector2> startDir, float completeLength, Vector2 target,
                     const SolveSettings& s) {
    const int n = static_cast<int>(bonesLength.size());
    if (n == 0 || static_cast<int>(positions.size()) < n + 1) return 0;

    if ((positions[0] - target).sqrMagnitude() > completeLength * completeLength) {
        Vector2 u = Unit(target - positions[0]);
        for (int i = 0; i < n; ++i) positions[i + 1] = positions[i] + u * bonesLength[i];
        return 0;
    }

    float snap = engine::Mathf::Clamp01(s.snapStrength);
    // Works outwards from the root, each point building on the one just moved; snap 1 restores the
    // rest shape.
    for (int i = 0; i < n; ++i)
        positions[i + 1] = Vector2::Lerp(positions[i + 1], positions[i] + startDir[i], snap);

    int passes = 0;
    for (int it = 0; it < s.iterations; ++it) {
        ++passes;
        positions[n] = target;
        // Stops at 1 because the root anchor is fixed; the sweep below corrects the first bone's
        // length.
        for (int j = n - 1; j >= 1; --j)
            positions[j] = positions[j + 1] + Unit(positions[j] - positions[j + 1]) * bonesLength[j];
        for (int i = 1; i <= n; ++i)
            positions[i] = positions[i - 1] + Unit(positions[i] - positions[i - 1]) * bonesLength[i - 1];
        if ((target - positions[n]).sqrMagnitude() < s.delta * s.delta) break;
    }
    return passes;
}

void LimbChain::ApplyPole(std::span<Vector2> positions, Vector2 poleQ, float poleMinDistance) {
    const int n = static_cast<int>(positions.size()) - 1;
    for (int i = 1; i < n; ++i) {
        Vector2 c =
            PlainMath::ClosestOnLine(positions[i + 1], positions[i + 1] - positions[i - 1], positions[i]);
        Vector2 d = c - positions[i];
        Vector2 e = c - poleQ;
        // A negative dot product puts joint and pole on opposite sides of the line; both
        // neighbours lie on it, so mirroring keeps the bone lengths.
        if (e.sqrMagnitude() > poleMinDistance && Vector2::Dot(d, e) < 0) positions[i] = c + d;
    }
}
