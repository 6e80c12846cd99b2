#pragma once
// Contact and trigger callbacks. A component that wants them inherits this next to Component:
//
//   class Foot : public engine::Component, public engine::CollisionHandler {
//       void OnCollisionStay2D(const engine::Collision2D& c) override;
//   };
//
// Delivery (after each physics step, see Engine.h): to every component implementing this on
// the collider's object and on its rigid body's object (once when they are the same), on both
// sides of the contact. Like the usual engine, a component that is disabled still receives them
// (so it can enable itself on a hit); components on inactive or destroy-pending objects don't.
//   Enter  the step in which a pair of colliders starts touching (several convex pieces of one
//          collider count as one touch),
//   Stay   every later step while they touch,
//   Exit   the step in which they stop, or at once when one collider is disabled, destroyed or
//          rebuilt (only the surviving side hears it when its partner's object is being destroyed).
// Trigger callbacks follow the same rules for pairs where either collider is a trigger; they
// receive the incoming collider.
// An Exit caused by a partner destroyed inside a callback may name that partner after its
// Refs already read none: its memory lasts until the end of the frame, so reading its name,
// tag or layer is fine; keeping the pointer is not.
namespace engine {

class Collider2D;
class PhysicsWorld;
struct Collision2D;

class CollisionHandler {
  public:
    // The events, as bits of listens().
    enum Event : unsigned {
        CollisionEnter = 1u << 0,
        CollisionStay = 1u << 1,
        CollisionExit = 1u << 2,
        TriggerEnter = 1u << 3,
        TriggerStay = 1u << 4,
        TriggerExit = 1u << 5,
        AllEvents = (1u << 6) - 1,
    };

    CollisionHandler() { ++generation_; }
    CollisionHandler(const CollisionHandler&) { ++generation_; }
    CollisionHandler& operator=(const CollisionHandler&) { return *this; }
    virtual ~CollisionHandler() { ++generation_; }

    // Changes whenever a handler is made or freed: the world's per-collider lists of receivers
    // stay valid while it holds still, so quiet contacts cost no lookups.
    static unsigned generation() { return generation_; }
    // The events this handler's class may listen for. The world learns the rest: the defaults
    // below are private, so they run only for a class that does not override them, and the first
    // such call tells the world not to call that one again (a pile of fighters touching the
    // ground then costs nothing for the weapons in their hands, which only care for hits).
    unsigned listens() const { return listens_; }
    // Counts what the world has learned that way, so its per-collider summaries know to look again.
    static unsigned silenced() { return silenced_; }

  protected:
    // A handler that finds it has no use for some events (Event bits) says so, and the world
    // stops calling it for them, for good.
    void StopListening(unsigned events) {
        if (!(listens_ & events)) return;
        listens_ &= ~events;
        ++silenced_;
    }

  private:
    friend class PhysicsWorld;
    virtual void OnCollisionEnter2D(const Collision2D&) { Silence(CollisionEnter); }
    virtual void OnCollisionStay2D(const Collision2D&) { Silence(CollisionStay); }
    virtual void OnCollisionExit2D(const Collision2D&) { Silence(CollisionExit); }
    virtual void OnTriggerEnter2D(Collider2D*) { Silence(TriggerEnter); }
    virtual void OnTriggerStay2D(Collider2D*) { Silence(TriggerStay); }
    virtual void OnTriggerExit2D(Collider2D*) { Silence(TriggerExit); }
    void Silence(Event e) { StopListening(e); }

    unsigned listens_ = AllEvents;  // a copy learns again: its class may differ
    static inline unsigned generation_ = 0;
    static inline unsigned silenced_ = 0;
};

// A joint whose break force or torque was exceeded calls this on its object's components
// before the joint component is destroyed.
class Joint2D;
class JointBreakHandler {
  public:
    virtual ~JointBreakHandler() = default;
    virtual void OnJointBreak2D(Joint2D* joint) = 0;
};

}  // namespace engine
