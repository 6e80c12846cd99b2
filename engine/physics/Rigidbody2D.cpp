/*
 * Keeps the body settings as stored fields and mirrors them into a Box2D body while one exists. A
 * setter stores its value and passes it on if there is a body; the motion getters read the body
 * and fall back to the field or the transform. PhysicsWorld is asked to add the body on enable and
 * remove it on disable, so methods must allow for a null body_. Mass needs care, since Box2D
 * recomputes it when the type or fixed rotation changes and ApplyMass has to put the configured
 * value back. Callers use degrees, Box2D radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2DPush.h"

SR_REGISTER_COMPONENT(engine::Rigidbody2D);

namespace engine {

// Velocities are read through the getters because the other body's live motion may have moved on
// from its stored fields. Run-time state such as body_, world_ and the attached colliders keeps
// its defaults, so the copy starts without a body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      simulated_(o.simulated_),
      mass_(o.mass_),
      useAutoMass_(o.useAutoMass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      interpolation_(o.interpolation_),
      collisionDetection_(o.collisionDetection_),
      sleepMode_(o.sleepMode_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

void Rigidbody2D::OnCopied() {
    PhysicsWorld::ReserveRoom(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Of(*this).AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    SR_FIELD_NAMED(v, "bodyType", bodyType_);
    SR_FIELD_NAMED(v, "simulated", simulated_);
    SR_FIELD_NAMED(v, "mass", mass_);
    SR_FIELD_NAMED(v, "useAutoMass", useAutoMass_);
    SR_FIELD_NAMED(v, "gravityScale", gravityScale_);
    SR_FIELD_NAMED(v, "drag", drag_);
    SR_FIELD_NAMED(v, "angularDrag", angularDrag_);
    SR_FIELD_NAMED(v, "constraints", constraints_);
    SR_FIELD_NAMED(v, "interpolation", interpolation_);
    SR_FIELD_NAMED(v, "collisionDetectionMode", collisionDetection_);
    SR_FIELD_NAMED(v, "sleepMode", sleepMode_);
    SR_FIELD_NAMED(v, "velocity", velocity_);
    SR_FIELD_NAMED(v, "angularVelocity", angularVelocity_);
    if (world_) world_->ConstraintsChanged();  // the visitor may have written them
}

// Pushes the stored settings into an existing body. A changed type or fixed rotation makes Box2D
// recompute the mass from the fixtures, so ApplyMass has to run after this for a configured mass
// to hold.
void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    b2BodyType type = bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody;
    if (body_->GetType() != type) body_->SetType(type);
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation((constraints_ & FreezeRotation) != 0);
    body_->SetBullet(continuousAllowed && collisionDetection_ == CollisionDetectionMode2D::Continuous);
    body_->SetSleepingAllowed(sleepMode_ != RigidbodySleepMode2D::NeverSleep);
    if (body_->IsEnabled() != simulated_) body_->SetEnabled(simulated_);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Goes back to the mass given by the fixture densities first, so the scale below is not taken
    // from a mass set by an earlier call. For automatic mass this is already the result.
    body_->ResetMassData();
    if (useAutoMass_) return;
    bool hasDensity = false;
    // Sensors do not count, so a body with nothing but sensor fixtures gets the disc below.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0 && !f->IsSensor()) hasDensity = true;
    b2MassData md;
    // Box2D turns a mass of zero or less into 1 kg; the tiny floor keeps such a body light
    // instead.
    float m = mass_ > 0 ? mass_ : 1e-4f;
    if (!hasDensity) {
        // No shape to take the distribution from: a disc of radius ~0.32 m.
        md.mass = m;
        md.center.SetZero();
        md.I = m * 0.05f;
    } else {
        body_->GetMassData(&md);
        // If the fixtures give mass 4 and inertia 2 and the wanted mass is 1, the scale is 0.25
        // and the inertia becomes 0.5. The centre of mass stays where the fixtures put it.
        float scale = md.mass > 0 ? m / md.mass : 1.0f;
        md.mass = m;
        md.I *= scale;  // about the body origin; scales with density like the mass
    }
    body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (body_ && world_) world_->BodyTypeChanged(this);
}

void Rigidbody2D::setSimulated(bool value) {
    simulated_ = value;
    if (body_ && body_->IsEnabled() != value) body_->SetEnabled(value);
}

float Rigidbody2D::mass() const {
    // A dynamic body reports the mass in force, including an automatic one. Box2D reports 0 for
    // static and kinematic bodies, so those return the stored setting.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::setMass(float value) {
    // With automatic mass on, the value is only stored; ApplyMass returns before using it.
    mass_ = value;
    ApplyMass();
}

void Rigidbody2D::setUseAutoMass(bool value) {
    useAutoMass_ = value;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    float m = body_->GetMass();
    b2Vec2 c = body_->GetLocalCenter();
    // Box2D gives the inertia about the body origin, so the parallel axis term is taken off: 2.5
    // with mass 2 and the centre at (1, 0) leaves 0.5.
    return body_->GetInertia() - m * b2Dot(c, c);
}

void Rigidbody2D::setGravityScale(float value) {
    gravityScale_ = value;
    if (body_) {
        body_->SetGravityScale(value);
        // Box2D applies no gravity to a sleeping body, so without this a resting one would ignore
        // the new scale.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setDrag(float value) {
    drag_ = value;
    if (body_) body_->SetLinearDamping(value);
}

void Rigidbody2D::setAngularDrag(float value) {
    angularDrag_ = value;
    if (body_) body_->SetAngularDamping(value);
}

void Rigidbody2D::setConstraints(int flags) {
    constraints_ = flags;
    if (world_) world_->ConstraintsChanged();
    if (body_) {
        body_->SetFixedRotation((flags & FreezeRotation) != 0);
        // Position freezing holds the body where it is now, not where an earlier call froze it.
        frozenPosition_ = FromB2(body_->GetPosition());
        ApplyMass();  // SetFixedRotation resets the mass data
    }
}

void Rigidbody2D::setFreezeRotation(bool value) {
    // Changes one bit and keeps the position freezes, but setConstraints still takes a new frozen
    // position.
    setConstraints(value ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(continuousAllowed && mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
    // While a MovePosition is pending, the velocity saved from before the move is replaced too, so
    // the older value does not outlive this call.
    if (hasMovePosition_) savedVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Rad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Deg2Rad);
    // The saved value is in radians per second, unlike angularVelocity_, which is in degrees.
    if (hasMoveRotation_) savedAngularVelocity_ = degreesPerSecond * Deg2Rad;
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    // Includes the part that comes from spinning; without a body only the stored linear velocity
    // is returned.
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : velocity_;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    if (!body_) return;
    // Turns the vector by the body's angle without scaling it; AddForce then ignores bodies that
    // are not dynamic.
    AddForce(FromB2(body_->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPosition), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPosition), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // An impulse of 90 on an inertia of 0.5 passes about 1.571 to Box2D, which adds 3.142 rad/s,
    // or 180 degrees/s: the same as 90 / 0.5.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque * Deg2Rad, true);
    else
        body_->ApplyTorque(torque * Deg2Rad, true);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (!body_) {
        if (transform()) transform()->setPosition({p.x, p.y, transform()->position().z});
        return;
    }
    body_->SetTransform(ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    Transform* t = transform();
    t->setPosition({p.x, p.y, t->position().z});
    // The transform now matches the pose last written, so the check before the next step does not
    // take this for a separate move by code. The frozen position follows, or a frozen axis would
    // still refer to the old place.
    writtenPosition_ = frozenPosition_ = p;
    world_->Teleported(this, &p, nullptr);
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * Rad2Deg;
    return transform() ? transform()->rotation() : 0.0f;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!body_) {
        if (transform()) transform()->setRotation(degrees);
        return;
    }
    body_->SetTransform(body_->GetPosition(), degrees * Deg2Rad);
    body_->SetAwake(true);
    Transform* t = transform();
    // The mark and the count must be read before the transform is turned, since turning it can
    // change both.
    const bool wasMarked = t->poseMarked();
    const unsigned marks = Transform::watchedMarkCount();
    t->setRotation(degrees);
    // Only this transform was marked, and body and transform agree on the new pose: no move by
    // code for the world's next interpolation to find.
    if (world_ && !wasMarked && Transform::watchedMarkCount() == marks + 1) world_->NoteTurnWithBody();
    writtenRotation_ = degrees;
    world_->Teleported(this, nullptr, &degrees);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!body_) {
        setPosition(p);
        return;
    }
    // Only records the target, so position() is unchanged until the world steps; a second call
    // before then replaces the first.
    movePosition_ = p;
    hasMovePosition_ = true;
    world_->NoteMoveRequest();
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_) {
        setRotation(degrees);
        return;
    }
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
    world_->NoteMoveRequest();
}

Vector2 Rigidbody2D::centerOfMass() const {
    return body_ ? FromB2(body_->GetLocalCenter()) : Vector2{};
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
    if (body_) return FromB2(body_->GetLocalPoint(ToB2(worldPoint)));
    // Undoes the translation, then the rotation: for a position of (2, 0) turned by 90 degrees,
    // world (2, 1) becomes (0, 1) and then local (1, 0).
    return (worldPoint - position()).Rotated(-rotation());
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
    if (body_) return FromB2(body_->GetWorldPoint(ToB2(localPoint)));
    return position() + localPoint.Rotated(rotation());
}

bool Rigidbody2D::IsAwake() const {
    // Without a body this tells how the body is set to start, not a live state.
    return body_ ? body_->IsAwake() : sleepMode_ != RigidbodySleepMode2D::StartAsleep;
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D clears velocity and pending forces when a body is put to sleep, so WakeUp does not
    // bring the motion back.
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
