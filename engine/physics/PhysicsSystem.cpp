/*
 * Drives the physics worlds of the active and persistent scenes from the engine's callbacks:
 * stepping at the fixed rate, blending poses once a frame, and telling a world when its scene
 * unloads. Scenes without a world are skipped. The iteration counts are settled in the constructor
 * and used for both worlds.
 */
#include "engine/physics/PhysicsSystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

PhysicsSystem::PhysicsSystem() {
    const char* solver = std::getenv("SR_SOLVER");
    if (!solver || !*solver) return;
    int v = 0, p = 0;
    char mode[16] = {};
    // "10,4" gives n = 2 and leaves mode empty; "10,4,discrete" gives n = 3. The width 15 leaves
    // room for the terminator.
    const int n = std::sscanf(solver, "%d,%d,%15s", &v, &p, mode);
    if (n < 2 || v < 1 || p < 0) {
        Log::Warning(std::string("SR_SOLVER=\"") + solver + "\" is not V,P[,discrete]; the solver keeps 8,3");
        return;
    }
    velocityIterations_ = v;
    positionIterations_ = p;
    Rigidbody2D::continuousAllowed = std::strcmp(mode, "discrete") != 0;
    Log::Info("solver: " + std::to_string(v) + " velocity and " + std::to_string(p) + " position iterations" +
              (Rigidbody2D::continuousAllowed ? "" : ", no per-body continuous collision"));
}

// The active world finishes its step, contact delivery included, before the persistent world
// starts.
void PhysicsSystem::FixedStep(float dt) {
    Engine& e = Engine::Current();
    if (auto* w = e.activeScene().FindExtension<PhysicsWorld>())
        w->Step(dt, velocityIterations_, positionIterations_);
    if (auto* w = e.persistentScene().FindExtension<PhysicsWorld>())
        w->Step(dt, velocityIterations_, positionIterations_);
}

void PhysicsSystem::AfterLateUpdate() {
    Engine& e = Engine::Current();
    const auto& c = e.clock();
    // The share of a step not yet simulated: 0.005 s left over from a 0.02 s step gives 0.25, a
    // quarter of the way from the previous pose to the latest. Without a step length, 1 shows the
    // latest pose.
    float alpha = c.fixedDeltaTime > 0 ? static_cast<float>(c.accumulator / c.fixedDeltaTime) : 1.0f;
    if (auto* w = e.activeScene().FindExtension<PhysicsWorld>()) w->Interpolate(alpha);
    if (auto* w = e.persistentScene().FindExtension<PhysicsWorld>()) w->Interpolate(alpha);
}

void PhysicsSystem::SceneUnloading(Scene& scene) {
    if (auto* w = scene.FindExtension<PhysicsWorld>()) w->BeginUnload();
}

}  // namespace engine
