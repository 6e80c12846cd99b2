#pragma once
// What a contact callback receives. Seen from the receiving side: `otherCollider` and
// `otherRigidbody` are the receiver's own, `collider`, `rigidbody`, `gameObject` and
// `transform` belong to the incoming side (the usual engine's naming). The record lives on the
// stack of the dispatcher; copy what you need, don't keep pointers into it.
//
// A hit's contact points are worked out before its handlers run; a Stay's from the live contact
// the first time a callback asks for them (most Stay callbacks never do), as they stood when the
// record was handed out. A copy
// made inside the callback carries them with it; the record itself answers only during the
// callback: once it returns, a record that was never asked reads no points.
#include <array>

#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;             // world position of the contact
    Vector2 normal;            // unit normal pointing from the incoming collider towards the receiver
    Vector2 relativeVelocity;  // incoming body's point velocity minus the receiver's, at `point`
    float separation = 0;      // negative when penetrating
    float normalImpulse = 0;   // impulse the solver applied along the normal in the last step
    float tangentImpulse = 0;
    Collider2D* collider = nullptr;       // incoming
    Collider2D* otherCollider = nullptr;  // receiver's own
};

struct Collision2D {
    // Enough for any pair of convex pieces; a concave collider touching in more places reports
    // the first ones (no heap allocation per contact).
    static constexpr int MaxContacts = 16;

    Collider2D* collider = nullptr;         // incoming
    Collider2D* otherCollider = nullptr;    // receiver's own
    Rigidbody2D* rigidbody = nullptr;       // incoming body (null for a collider on no body)
    Rigidbody2D* otherRigidbody = nullptr;  // receiver's own body
    GameObject* gameObject = nullptr;       // incoming body's object, else the incoming collider's
    Transform* transform = nullptr;         // of `gameObject`
    Vector2 relativeVelocity;               // incoming body velocity minus the receiver's
    bool enabled = true;

    Collision2D() = default;
    // A copy has the points worked out (while the original can still read them).
    Collision2D(const Collision2D& other) { *this = other; }
    Collision2D& operator=(const Collision2D& other);

    // 0 in exit callbacks.
    int contactCount() const {
        if (pending_) [[unlikely]]
            Resolve();
        return count_;
    }
    // The i-th point; outside [0, contactCount()) an empty point (all zeros, no colliders).
    const ContactPoint2D& GetContact(int i) const {
        if (pending_) [[unlikely]]
            Resolve();
        return i >= 0 && i < count_ ? contacts_[static_cast<size_t>(i)] : kNoContact;
    }
    // For records made by hand (tools, tests): adds a point; false when the record is full.
    bool AddContact(const ContactPoint2D& point);

  private:
    friend class PhysicsWorld;
    static inline const ContactPoint2D kNoContact{};

    void Resolve() const;  // reads the points from the live contact (the world's side)

    // Where the points come from while pending_: the two bodies and their velocities when the
    // record was handed out (a callback before the asking one may have pushed a body since).
    b2Body* selfBody_ = nullptr;
    b2Body* otherBody_ = nullptr;
    Vector2 selfVelocity_;
    Vector2 otherVelocity_;
    float selfSpin_ = 0;  // radians per second, as Box2D keeps it
    float otherSpin_ = 0;
    mutable bool pending_ = false;
    mutable int count_ = 0;
    mutable std::array<ContactPoint2D, MaxContacts> contacts_{};
};

}  // namespace engine
