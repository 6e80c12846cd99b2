#include "game/fighter/Hinge2DIkSolver.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rigidbody2DPush.h"
#include "game/fighter/IKController.h"
#include "game/fighter/LimbChain.h"
#include "game/fighter/PlainMath.h"

SR_REGISTER_COMPONENT(::Hinge2DIkSolver);

using engine::Vector2;

void Hinge2DIkSolver::Start() {
    init();
    Solve();
}

void Hinge2DIkSolver::LateUpdate() {
    int every = std::max(1, updateEveryXFrames);
    if (engine::Time::frameCount() % every == 0) Solve();
}

void Hinge2DIkSolver::FixedUpdate() {
    if (!active || !chainValid()) return;
    PushChain(25.0f * engine::Time::fixedDeltaTime());
}

bool Hinge2DIkSolver::chainValid() const {
    return rootrb && static_cast<int>(bonesLength.size()) == chainLength && chainLength > 0;
}

Vector2 Hinge2DIkSolver::Anchor(int i) const {
    // The bone's body holds the same pose as its object at step time, without walking the
    // transform chain (a foot sits four levels deep), and keeps its rotation's cosine and sine.
    const size_t k = static_cast<size_t>(i);
    Vector2 local = bones[k]->anchor();
    if (const engine::Rigidbody2D* rb = bonesR[k]) return rb->GetRelativePoint(local);
    const engine::Transform* t = bonesT[k];
    return Vector2(t->position()) + local.Rotated(t->rotation());
}

Vector2 Hinge2DIkSolver::PlainAnchor(int i) const {
    const engine::Transform* t = bonesT[static_cast<size_t>(i)];
    Vector2 p = t->position();
    return p + bones[static_cast<size_t>(i)]->anchor();
}

void Hinge2DIkSolver::init() {
    const size_t n = static_cast<size_t>(std::max(0, chainLength));
    positions.assign(n + 1, {});
    bones.assign(n + 1, nullptr);
    bonesT.assign(n + 1, nullptr);
    bonesR.assign(n + 1, nullptr);
    StartDir.assign(n + 1, {});
    bonesLength.assign(n, 0);
    angleOffset.assign(n, 0);
    drive_.assign(n + 1, {});
    for (size_t k = 0; k <= n; ++k) {
        BoneDrive& b = drive_[k];
        if (k < n) b.driveWeight = LimbChain::DriveWeight(static_cast<int>(k), static_cast<int>(n));
        b.pullWeight = LimbChain::PullWeight(static_cast<int>(k), static_cast<int>(n));
        b.solvedDir = Vector2(NAN, NAN);  // matches no direction: the first push works it out
    }
    completeLength = 0;
    failedChainLength_ = -1;
    root = nullptr;
    rootrb = nullptr;

    if (auto* t = target.get()) {
        auto* controller = t->GetComponent<IKController>();
        if (!controller) controller = t->AddComponent<IKController>();
        controller->Init(this);
        if (controller->solver() == this) controller_.ref = controller;
    }

    engine::HingeJoint2D* joint = GetComponent<engine::HingeJoint2D>();
    for (int index = chainLength; index >= 0; --index) {
        if (!joint) {
            engine::Log::Error("Hinge2DIkSolver on '" + name() +
                               "': the chain has fewer than chainLength + 1 joints");
            bonesLength.clear();  // marks the chain unusable; pushing is skipped
            failedChainLength_ = chainLength;
            return;
        }
        size_t i = static_cast<size_t>(index);
        bones[i] = joint;
        bonesT[i] = joint->transform();
        bonesR[i] = joint->attachedRigidbody();
        if (index == chainLength) {
            if (auto* t = target.get()) StartDir[i] = Vector2(t->transform()->position()) - Anchor(index);
        } else {
            StartDir[i] = Anchor(index + 1) - Anchor(index);
            bonesLength[i] = StartDir[i].magnitude();
            completeLength += bonesLength[i];
        }
        engine::Rigidbody2D* next = joint->connectedBody();
        joint = next ? next->GetComponent<engine::HingeJoint2D>() : nullptr;
        if (index == 0) {
            if (next) {
                root = next->transform();
                rootrb = next;
            }
        }
    }
    if (!rootrb) {
        engine::Log::Error("Hinge2DIkSolver on '" + name() + "': the first bone has no connected body");
        bonesLength.clear();
        failedChainLength_ = chainLength;
        return;
    }
    for (int k = 0; k < chainLength; ++k)
        angleOffset[static_cast<size_t>(k)] =
            PlainMath::AngleFromDirection(PlainAnchor(k) - PlainAnchor(k + 1)) - root->rotation();
}

void Hinge2DIkSolver::Solve() {
    auto* t = target.get();
    if (!t) return;
    // A changed chainLength rebuilds the chain; a chain that could not be built is tried
    // again only once its length is changed (not every solve, which would flood the log).
    if (static_cast<int>(bonesLength.size()) != chainLength && chainLength != failedChainLength_) init();
    if (!chainValid()) return;
    if (IKController* c = controller_.ref.get()) c->OnSolve();
    CallBackOnSolve();

    Vector2 T = t->transform()->position();
    // Anchor(i), with the bodies' common case written out: the foot solvers run every frame.
    const size_t n = static_cast<size_t>(chainLength);
    Vector2* at = positions.data();
    for (size_t i = 0; i <= n; ++i) {
        const engine::Rigidbody2D* rb = bonesR[i];
        at[i] = rb ? rb->Read(bones[i]->anchor()).point : Anchor(static_cast<int>(i));
    }

    LimbChain::SolveSettings s;
    s.delta = delta;
    s.iterations = iterations;
    s.snapStrength = SnapStrength;
    lastPasses_ = LimbChain::Solve(positions, bonesLength, StartDir, completeLength, T, s);
    if (lastPasses_ == 0 && (positions[0] - T).sqrMagnitude() > completeLength * completeLength) return;

    if (auto* p = pole.get(); p && chainLength >= 2) {
        Vector2 rootPos = root->position();
        Vector2 Q = rootPos + (Vector2(p->transform()->position()) - rootPos) * 100.0f;
        LimbChain::ApplyPole(positions, Q, poleMinDistance);
    }
}

float Hinge2DIkSolver::SolvedAngle(size_t i) {
    Vector2 dir = positions[i] - positions[i + 1];
    BoneDrive& b = drive_[i];
    if (!(dir == b.solvedDir)) {
        b.solvedDir = dir;
        b.solvedAngle = PlainMath::AngleFromDirection(dir);
    }
    return b.solvedAngle;
}

void Hinge2DIkSolver::PushChain(float h) {
    // Each bone takes its turn (towards the solved angle, damped) and its anchor's pull (towards
    // the solved point, its velocity's kick handed back), read and pushed in one call each; the
    // root takes the sum of the reactions once. A turn changes neither a velocity nor a pose, so
    // doing both pushes of a bone together gives what two passes over the chain gave.
    const size_t n = static_cast<size_t>(chainLength);
    engine::Rigidbody2D* const* rbs = bonesR.data();
    // The solved angles first, so that the walk below calls nothing that spills its registers.
    for (size_t i = 0; i < n; ++i)
        if (rbs[i]) SolvedAngle(i);
    const float F = SetForce, reflection = reflectionForce, strength = torqueStrength;
    const Vector2 rootVelocity = rootrb->Read({}).velocity;
    const float s = LimbChain::SpeedFactor(10, rootVelocity.sqrMagnitude());
    vn = 0.9f * vn + 0.1f * LimbChain::SpeedFactor(10, rootVelocity.magnitude());
    const float speed = vn;
    const float limit = 0.5f * F;
    engine::HingeJoint2D* const* joints = bones.data();
    const Vector2* solved = positions.data();
    const float* offset = angleOffset.data();
    const BoneDrive* drive = drive_.data();
    float rootTorque = 0;
    Vector2 rootImpulse, rootForce;
    bool turned = false, pushed = false;
    for (size_t i = 0; i <= n; ++i) {
        engine::Rigidbody2D* bone = rbs[i];
        if (!bone) continue;
        const engine::Rigidbody2D::Motion m = bone->Read(joints[i]->anchor());
        Vector2 e = solved[i] - m.point;  // Anchor(i)
        Vector2 d = m.velocity * speed * h;
        if (float len = d.magnitude(); len > limit)  // d.normalized() * limit, on the length at hand
            d = len > 1e-5f ? Vector2{d.x / len, d.y / len} * limit : Vector2{};
        Vector2 j = d * reflection;
        rootImpulse += j;
        Vector2 f = e * (h * drive[i].pullWeight * F * 6 * speed);
        rootForce -= f;
        pushed = true;
        if (i == n) {  // the end bone only pulls
            bone->Push(-j, f);
            continue;
        }
        float phi = m.rotation + offset[i];
        float err = engine::Mathf::DeltaAngle(phi, drive[i].solvedAngle);
        float td = LimbChain::DampingTorque(m.angularVelocity, reflection, s, F, h);
        float tau = LimbChain::DriveTorqueWeighted(err, drive[i].driveWeight, F, h, strength);
        // Damping and drive both go from the bone to the root.
        rootTorque += td + tau;
        turned = true;
        bone->Push(-(td + tau), -j, f);
    }
    if (turned)
        rootrb->Push(rootTorque, rootImpulse, rootForce);
    else if (pushed)
        rootrb->Push(rootImpulse, rootForce);
}

void Hinge2DIkSolver::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, target);
    SR_FIELD(v, pole);
    SR_FIELD(v, chainLength);
    SR_FIELD(v, SetForce);
    SR_FIELD(v, delta);
    SR_FIELD(v, iterations);
    SR_FIELD(v, poleMinDistance);
    SR_FIELD(v, SnapStrength);
    SR_FIELD(v, updateEveryXFrames);
    SR_FIELD(v, torqueStrength);
    SR_FIELD(v, active);
}
