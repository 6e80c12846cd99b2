#include "engine/physics/PhysicsSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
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

void PhysicsSystem::FixedStep(float dt) {
    Engine& e = Engine::Current();
    if (auto* w = e.activeScene().FindExtension<PhysicsWorld>())
        w->Step(dt, VelocityIterations, PositionIterations);
    if (auto* w = e.persistentScene().FindExtension<PhysicsWorld>())
        w->Step(dt, VelocityIterations, PositionIterations);
}

void PhysicsSystem::AfterLateUpdate() {
    Engine& e = Engine::Current();
    const auto& c = e.clock();
    float alpha = c.fixedDeltaTime > 0 ? static_cast<float>(c.accumulator / c.fixedDeltaTime) : 1.0f;
    if (auto* w = e.activeScene().FindExtension<PhysicsWorld>()) w->Interpolate(alpha);
    if (auto* w = e.persistentScene().FindExtension<PhysicsWorld>()) w->Interpolate(alpha);
}

void PhysicsSystem::SceneUnloading(Scene& scene) {
    if (auto* w = scene.FindExtension<PhysicsWorld>()) w->BeginUnload();
}

}  // namespace engine
