#pragma once
// What a contact callback receives. Seen from the receiving side: `otherCollider` and
// `otherRigidbody` are the receiver's own, `collider`, `rigidbody`, `gameObject` and
// `transform` belong to the incoming side (the usual engine's naming). The record lives on the
// stack of the dispatcher; copy what you need, don't keep pointers into it.
#include <array>

#include "engine/core/Math.h"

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
    int contactCount = 0;  // 0 in exit callbacks
    std::array<ContactPoint2D, MaxContacts> contacts{};

    const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
