#pragma once
// One Box2D world per scene (scene.Extension<PhysicsWorld>()). It is Box2D's only contact
// listener and filter; fixtures point back to their Collider2D through user data. Contacts are
// recorded per pair of colliders during the step and delivered after it. Box2D objects are
// never destroyed during the step or while callbacks are being delivered: such releases are
// queued and done right after the delivery.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision2D.h"

class b2World;
class b2Body;
struct b2Filter;
class b2Fixture;
class b2Joint;

namespace engine {

class AreaEffector2D;
class Collider2D;
class Component;
class Joint2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld final : public SceneExtension {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Finds the world of a component's scene (made on first use).
    static PhysicsWorld& Of(const Component& c);

    Scene& scene() const { return scene_; }
    b2World& box2d() const { return *world_; }
    b2Body* groundBody() const { return ground_; }  // static anchor for joints to the world

    // One fixed step: teleports moved transforms, applies effectors, steps Box2D, writes poses
    // back to the transforms of bodies without interpolation, breaks over-stressed joints,
    // delivers the contacts.
    void Step(float dt, int velocityIterations, int positionIterations);
    // Once a frame: writes poses blended between the last two steps to interpolated bodies'
    // transforms (game code sees the drawn pose; Rigidbody2D::position() is the simulated one).
    void Interpolate(float alpha);
    unsigned stepCount() const { return stepCount_; }

    // Benchmarks price our layer against Box2D's own step inside our world (the same bodies,
    // contacts, filter and listener): an observer hears right before and after that step.
    struct StepObserver {
        virtual ~StepObserver() = default;
        virtual void BeforeBox2DStep() = 0;
        virtual void AfterBox2DStep() = 0;
    };
    static void SetStepObserver(StepObserver* observer) { observer_ = observer; }

    const std::vector<Rigidbody2D*>& rigidbodies() const { return bodies_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    bool isDelivering() const { return deliveryDepth_ > 0; }
    // The scene is going away: no more callbacks (objects die in no useful order).
    void BeginUnload() { unloading_ = true; }

    // Internal: called by the components.
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AttachCollider(Collider2D* c);
    // The room a copy's body or collider takes when it joins a world, taken when it is copied:
    // a pooled copy made ahead then joins at its first use without the heap.
    static void ReserveRoom(Rigidbody2D& rb);
    static void ReserveRoom(Collider2D& c);
    void DetachCollider(Collider2D* c);
    void RebuildCollider(Collider2D* c);
    void AddJoint(Joint2D* j);
    void RemoveJoint(Joint2D* j);
    void BreakLimitsChanged(Joint2D* j);  // its break force or torque was set
    void ConnectJoint(Joint2D* j);
    void DisconnectJoint(Joint2D* j);
    void AddEffector(AreaEffector2D* e);
    void RemoveEffector(AreaEffector2D* e);
    void RefilterCollider(Collider2D* c);
    // Writes to the collider's fixtures what the contact filter reads there (its filtered layer,
    // and whether it has pairs to ignore), and has Box2D filter their contacts again.
    static void WriteFilter(Collider2D* c);
    void BodyTypeChanged(Rigidbody2D* rb);
    // Contact pair lookups (IsTouching, effectors).
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        int touching = 0;  // touching Box2D contacts between their fixtures
        bool trigger = false;
        bool entered = false;  // Enter delivered
        bool ended = false;    // touching dropped to 0 since the last delivery
        bool live = false;     // slot in use
        bool quiet = false;    // neither side had handlers in generation quietGeneration
        unsigned quietGeneration = 0;
    };
    const Pair& pair(int index) const { return pairs_[static_cast<size_t>(index)]; }

    // Box2D callbacks (through the private listener).
    void OnBeginContact(b2Fixture* a, b2Fixture* b);
    void OnEndContact(b2Fixture* a, b2Fixture* b);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;

    // A body's own transform was just marked by a turn that the body made too (its transform
    // was unmarked, and nothing else was marked): the next interpolation need not look for moves
    // by code on its account.
    void NoteTurnWithBody() { ++turnsWithBody_; }
    // A body was moved outside the step (its setPosition/setRotation): the pose before the next
    // step is where it is now, and one drawn before that step starts from the new position or
    // rotation (whichever is given).
    void Teleported(Rigidbody2D* rb, const Vector2* position, const float* degrees);
    // A body asked for a MovePosition/MoveRotation, or changed its constraints: the passes around
    // the step look at every body's requests and frozen axes until none is left.
    void NoteMoveRequest() { movesPending_ = true; }
    void ConstraintsChanged() { frozenDirty_ = true; }

  private:
    // The contact filter reads only the fixtures: b2Filter's groupIndex holds the collider's
    // filtered layer + 1 (0: none it can read, so it looks at the collider), categoryBits has
    // kFilterIgnores while the collider may have pairs to ignore, and above it and in maskBits
    // the collider's ignore group. Box2D's own use of the fields is replaced by ours.
    static constexpr uint16_t kFilterIgnores = 1;
    static b2Filter FilterOf(const Collider2D* c);
    bool ShouldCollideSlow(const b2Fixture* a, const b2Fixture* b) const;
    static bool IgnoreEachOther(const Collider2D* a, const Collider2D* b);
    static constexpr size_t kPairsReserved = 8;
    static constexpr size_t kHandlersReserved = 8;
    static constexpr size_t kPairTableReserved = 512;
    static inline StepObserver* observer_ = nullptr;
    unsigned seenMarks_ = ~0u;    // Transform::watchedMarkCount() after our last pass
    unsigned turnsWithBody_ = 0;  // marks since then that NoteTurnWithBody vouched for
    class Listener;

    void SortBodies();
    void InsertBody(Rigidbody2D* rb);
    void EraseBody(Rigidbody2D* rb);
    static Rigidbody2D* ParentBody(Rigidbody2D* rb, const Transform* parent);
    void WriteBodyPose(Rigidbody2D* rb, Vector2 p, float degrees, float cosine, float sine);
    template <bool kUnitScale>
    void WritePose(Rigidbody2D* rb, Vector2 p, float degrees, float cosine, float sine);
    void WriteScaledPose(Rigidbody2D* rb, Vector2 p, float degrees, float cosine, float sine);
    void SyncBeforeStep(float dt);
    void SyncAfterStep(float dt);
    void SyncRequestsBeforeStep(float dt, bool anyMoved);
    void SyncRequestsAfterStep(Rigidbody2D* rb);
    void SyncMarkedBody(Rigidbody2D* rb);
    void RestoreDrawnPose(Rigidbody2D* rb);
    void WriteCurrentPose(Rigidbody2D* rb, Vector2 p, float r, float c, float s);
    void WriteCurrentPose(Rigidbody2D* rb);
    template <bool kRequests>
    void WriteAfterStep();
    template <bool kCodeMoves, bool kOnStep, int kBefore>
    void InterpolateBodies(float alpha);
    static void Capture(Rigidbody2D* rb, int sample);  // the body's pose now into that sample
    bool AnyFrozen();
    void ApplyEffectors(float dt);
    void CheckJointBreaks(float dt);
    void Deliver();
    void BeginDelivery() { ++deliveryDepth_; }
    void EndDelivery();
    void FlushQueued();
    void CreateFixtures(Collider2D* c);
    void DestroyFixtures(Collider2D* c, bool deliverExits);
    void ReleaseBodyNow(Rigidbody2D* rb);
    void AttachWaitingColliders(Rigidbody2D* rb);
    void ConnectWaitingJoints();
    Rigidbody2D* FindBodyFor(Collider2D* c) const;
    int FindPair(Collider2D* a, Collider2D* b) const;
    int NewPair(Collider2D* a, Collider2D* b, bool trigger);
    void FreePair(int index);
    int NextLivePair(int from) const;       // -1: none at or after `from`
    void DeliverPair(int index, int what);  // 0 enter, 1 stay, 2 exit
    void DeliverTo(Collider2D* self, Collider2D* other, const Pair& p, int what);
    void DeliverToListening(Collider2D* self, Collider2D* other, const Pair& p, int what);
    void DeliverCollision(Collider2D* self, Collider2D* other, int what, Collision2D& col);
    [[gnu::noinline]] void DeliverCollisionNested(Collider2D* self, Collider2D* other, int what);
    // Fills a Collision2D as seen from `self` (the receiving collider); the points wait until
    // a handler asks.
    void FillCollision(Collider2D* self, Collider2D* other, bool withContacts, Collision2D& out) const;
    // The events the collider's receivers may listen for (CollisionHandler::Event bits; 0: none),
    // from its list of receivers, made again when it may be out of date.
    unsigned Listening(Collider2D* c);
    [[gnu::noinline]] unsigned RefreshHandlers(Collider2D* c);
    static void SummariseHandlers(Collider2D* c);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    Vector2 appliedGravity_;
    unsigned stepCount_ = 0;
    unsigned writeStamp_ = 0;            // the pose pass under way: passes_ when it began
    static inline unsigned passes_ = 0;  // pose passes of all worlds, so a stamp names one
    bool orderDirty_ = false;
    int deliveryDepth_ = 0;
    bool unloading_ = false;
    float lastDt_ = 1.0f / 60.0f;
    // Which of each body's two pose samples is the pose before the last step (the other is the
    // one taken after it), and the step after which the last drawing pass took them.
    int previousSample_ = 0;
    unsigned sampledStep_ = ~0u;
    bool movesPending_ = false;  // some body may have a MovePosition/MoveRotation waiting
    bool frozenDirty_ = true;    // anyFrozen_ is due to be counted again
    bool anyFrozen_ = false;     // some body freezes its position on an axis

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    ColliderShapeList shapeScratch_;  // CreateFixtures' shapes
    // Lists that bodies and colliders coming and going (pooled shots) reuse; taken by move, so a
    // call made from inside another's callbacks just starts with an empty one.
    struct ExitNote {
        Collider2D* survivor;
        Pair pair;
    };
    std::vector<ExitNote> exitScratch_;
    std::vector<Collider2D*> colliderScratch_;
    std::vector<Collider2D*> staticColliders_;  // those without a body: each has a static body of its own
    unsigned seenLayerChanges_ = ~0u;           // GameObject::layerChanges() at the last layer check
    std::vector<Joint2D*> joints_;
    int breakableJoints_ = 0;  // of joints_, those with a finite break force or torque
    std::vector<AreaEffector2D*> effectors_;
    std::vector<Pair> pairs_;
    std::vector<uint64_t> livePairBits_;  // bit i: pairs_[i] is live (delivery skips free slots)
    std::vector<int> freePairs_;

    // Work queued while callbacks are delivered (kept to reuse their capacity).
    std::vector<Collider2D*> queuedDetach_;
    std::vector<Collider2D*> queuedRebuild_;
    std::vector<Rigidbody2D*> queuedBodyRelease_;
    std::vector<b2Body*> queuedBodyDestroy_;
    std::vector<Joint2D*> brokenJoints_;
    Collision2D collision_;  // the record handlers receive (see DeliverTo)
    bool collisionInUse_ = false;
};

}  // namespace engine
