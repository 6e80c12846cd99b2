#pragma once
// Base of the 2D colliders. A collider attaches to the nearest enabled Rigidbody2D up the
// object tree, or to a static body of its own when there is none. Its Box2D fixtures are made
// in OnEnable and destroyed in OnDisable (disable = no fixtures; enable recreates them).
// Shapes take the transform's lossy scale and its placement relative to the body when they
// are built; changing a shape setter (size, radius, offset, points, isTrigger) rebuilds them.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Component {
  public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    float friction() const { return material_.friction; }
    void setFriction(float value);
    float bounciness() const { return material_.bounciness; }
    void setBounciness(float value);
    PhysicsMaterial2D sharedMaterial() const { return material_; }
    void setSharedMaterial(const PhysicsMaterial2D& m);
    float density() const { return density_; }  // used by bodies with useAutoMass
    void setDensity(float value);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 value);

    // The body this collider is attached to (null when static or not enabled).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // World bounds of the shapes (a zero box at the transform when there are none).
    Bounds bounds() const;
    // Point of the shape nearest to `worldPoint`; a point inside returns itself. Without
    // shapes (disabled) it is the transform's position.
    Vector2 ClosestPoint(Vector2 worldPoint) const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // True when this collider touches `other` now (solid or trigger contact).
    bool IsTouching(const Collider2D* other) const;
    // Shape count as built (convex pieces, segments).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void OnCopied() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

    // The collider's shapes in its local coordinates (before scale).
    virtual void BuildShapes(ColliderShapeList& out) const = 0;

    // Internal (the world).
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    PhysicsWorld* world() const { return world_; }

  protected:
    // Subclasses call this after a shape setting changed.
    void Rebuild();

  private:
    friend class PhysicsWorld;
    friend class Physics2D;

    bool isTrigger_ = false;
    PhysicsMaterial2D material_;
    float density_ = 1.0f;
    Vector2 offset_;

    // Run-time state (never copied).
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own static body when no Rigidbody2D is found
    std::vector<b2Fixture*> fixtures_;
    std::vector<int> pairs_;            // indices of contact pairs in the world
    std::vector<Collider2D*> ignored_;  // pairs set by Physics2D::IgnoreCollision
    // IgnoreBit of each of them (a bit may outlive its collider): a clear bit rules a collider
    // out without a search of the list. A fighter's parts all ignore each other, so the contact
    // filter meets long lists on both sides of most pairs in a crowd.
    uint64_t ignoredBits_ = 0;
    // Colliders that all ignore each other share a group (0: none), told at a glance; the
    // fixtures carry it too, in 31 bits.
    static constexpr unsigned kMaxIgnoreGroup = 0x7FFFFFFFu;
    unsigned ignoreGroup_ = 0;
    static uint64_t IgnoreBit(const Collider2D* c) {
        return uint64_t{1} << ((reinterpret_cast<uintptr_t>(c) >> 4) * 0x9E3779B97F4A7C15ull >> 58);
    }
    int worldIndex_ = -1;      // slot in the world's collider list
    int builtLayer_ = -1;      // object layer the fixtures were filtered with
    Vector2 writtenPosition_;  // static body pose last synced
    float writtenRotation_ = 0;
    bool releasing_ = false;       // release queued: no further callbacks
    bool waitingForBody_ = false;  // a Rigidbody2D up the tree has no body yet
    struct HandlerEntry {
        Component* component;
        class CollisionHandler* handler;
    };
    std::vector<HandlerEntry> handlers_;  // cache of receivers on this object and the body's
    unsigned handlerOwnVersion_ = 0;      // componentsVersion() of this object when cached
    unsigned handlerBodyVersion_ = 0;     // and of the body's object, when that is another
    const Rigidbody2D* handlerBody_ = nullptr;
    unsigned handlerStructure_ = 0;  // GameObject::structureVersion() when last found valid
    unsigned handlerListens_ = 0;    // what the receivers listen for (CollisionHandler::Event bits)
    unsigned handlerSilenced_ = 0;   // CollisionHandler::silenced() when that was summed up
    bool handlersValid_ = false;
};

}  // namespace engine
