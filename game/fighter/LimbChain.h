#pragma once
// The geometric and force laws of a limb chain, kept free of engine objects so that the solver
// component stays thin and the maths can be checked on plain numbers. Nothing here allocates.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Math.h"

class LimbChain {
  public:
    struct SolveSettings {
        float delta = 0.25f;     // close enough to stop iterating
        int iterations = 10;     // most reaching passes per solve
        float snapStrength = 1;  // how far to reset towards the rest shape first (0..1)
    };

    // Solves `positions` (chain points, [0] the fixed root anchor, already holding the current
    // anchors) towards `target`. Returns the number of reaching passes run; 0 when the target
    // was out of reach and the chain was laid straight at it (the caller then skips the pole).
    static int Solve(std::span<engine::Vector2> positions, std::span<const float> bonesLength,
                     std::span<const engine::Vector2> startDir, float completeLength, engine::Vector2 target,
                     const SolveSettings& settings);

    // Mirrors each middle joint that lies on the far side of its neighbours' line from `poleQ`.
    static void ApplyPole(std::span<engine::Vector2> positions, engine::Vector2 poleQ, float poleMinDistance);

    // Unit vector, or zero for the zero vector (no epsilon: any length counts).
    static engine::Vector2 Unit(engine::Vector2 v);

    // Drive torque for bone k of n with error `deltaDeg` (signed, from current to target);
    // the bone receives the negated value, the root the value itself.
    static float DriveTorque(float deltaDeg, int k, int n, float force, float h, float torqueStrength) {
        return DriveTorqueWeighted(deltaDeg, DriveWeight(k, n), force, h, torqueStrength);
    }
    // The same with the bone's weight, DriveWeight(k, n), worked out beforehand: it depends on
    // the chain's shape only, so a solver keeps it from set-up.
    static float DriveTorqueWeighted(float deltaDeg, float weight, float force, float h,
                                     float torqueStrength) {
        float m = std::fabs(deltaDeg) * 0.1f;
        if (m < 1) m *= m;  // soft start within 10 degrees
        float tau = 6 * h * weight * m * force * torqueStrength;
        return deltaDeg >= 0 ? -tau : tau;
    }
    // Bones nearer the root turn harder: log10(10 (n - k)).
    static float DriveWeight(int k, int n) { return std::log10(10.0f * static_cast<float>(n - k)); }
    // Anchor k of n pulls with log10(10 (n - k + 1)), the root's anchor hardest.
    static float PullWeight(int k, int n) { return std::log10(10.0f * static_cast<float>(n - k + 1)); }

    // Damping torque handed from a bone turning at `omega` deg/s to the root.
    static float DampingTorque(float omega, float reflection, float speedFactor, float force, float h) {
        float limit = std::fabs(0.2f * force);
        return std::clamp(h * omega * reflection * speedFactor, -limit, limit);
    }
    // clamp01(num / value), +infinity when value is 0.
    static float SpeedFactor(float num, float value) {
        if (value == 0) return 1;  // num / 0 is +infinity, clamped to 1
        return engine::Mathf::Clamp01(num / value);
    }
};
