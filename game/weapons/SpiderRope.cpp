/*
 * Drives one rope end through three states: idle, flying (update set) and latched (update and pull
 * set). setStart begins a flight, Update moves the end or applies the pull, and a trigger touch
 * latches it and starts the release timer. Collapse hides the line by putting both its points in
 * one place.
 */
#include "game/weapons/SpiderRope.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"

SR_REGISTER_COMPONENT(SpiderRope);

using engine::Vector2;

void SpiderRope::Start() {
    body_ = GetComponent<engine::Rigidbody2D>();
    line = GetComponent<engine::LineRenderer>();
    if (!line) line = gameObject()->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->width = line_width;
    line->startColor = line->endColor = mat;
    // Update writes points 0 and 1, so the line must hold two of them beforehand.
    if (line->positionCount() != 2) Collapse();
}

Vector2 SpiderRope::End() const {
    return body_ ? body_->position() : Vector2(transform()->position());
}

// Places the end by hand. Body and transform are both written so that they agree within the frame,
// and the body's velocity is zeroed so that physics adds no drift to the scripted motion.
void SpiderRope::MoveEnd(Vector2 to) {
    if (body_) {
        body_->setPosition(to);
        body_->setVelocity({0, 0});
    }
    const engine::Vector3 p = transform()->position();
    transform()->setPosition({to.x, to.y, p.z});
}

void SpiderRope::setStart(Vector2 targetPos) {
    if (!origin) return;
    const Vector2 from = origin->position();
    const Vector2 dir = (targetPos - from).normalized();
    velocity = dir * speed;
    // The end starts one unit out from the origin, already on its way to the point.
    MoveEnd(from + dir);
    pull = false;
    update = true;
    target = nullptr;
    // A rope shot again while latched still has a release pending; left running, it would collapse
    // the new flight midway.
    if (timer) engine::Tween::Cancel(timer);
    timer = 0;
}

void SpiderRope::Update() {
    if (!update || !line) return;
    if (!origin) {
        update = false;
        Collapse();
        return;
    }
    const Vector2 start = origin->position();
    if (!pull) {
        MoveEnd(End() + velocity * engine::Time::deltaTime());
        // The reach is measured from where the origin is now, not from where the shot began.
        if (Vector2::Distance(End(), start) > MaxReach) {
            update = false;
            Collapse();
            return;
        }
    } else {
        const Vector2 v = End() - start;
        // The pull grows with length but keeps a small fixed part: a rope 8 long gives 0.25 + 6 =
        // 6.25, times a pull_force of 50 is 312.5.
        const Vector2 f = v.normalized() * 0.25f + v * 0.75f;
        origin->AddForce(f * pull_force);
        if (target) {
            // The opposite pull is scaled by the target's mass, so light and heavy things gain
            // speed alike. The end is then moved along with the target at the offset kept from
            // latching.
            target->AddForce(f * (-target_pull * mass));
            MoveEnd(target->position() + offset);
        }
    }
    line->SetPosition(0, {End().x, End().y, 0});
    line->SetPosition(1, {start.x, start.y, 0});
}

void SpiderRope::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!update || pull || !other) return;
    // Not on the rope's own owner.
    if (origin && other->attachedRigidbody() == origin.get()) return;
    velocity = {0, 0};
    pull = true;
    engine::Ref<SpiderRope> self(this);
    timer = engine::Tween::DelayedCall(gameObject(), stayTime, [self] {
        if (!self) return;
        // Zero marks the release as done, so that setStart and OnDestroy do not cancel a call that
        // has already run.
        self->timer = 0;
        self->update = false;
        self->Collapse();
    });
    engine::Rigidbody2D* body = other->attachedRigidbody();
    // Static and kinematic bodies, or a collider with no body, leave target empty: the end stays
    // put and only the origin is pulled.
    target = body && body->bodyType() == engine::RigidbodyType2D::Dynamic ? body : nullptr;
    if (target) {
        offset = End() - target->position();
        mass = target->mass();
    }
}

void SpiderRope::Collapse() {
    if (line) line->SetPositions({engine::Vector3(), engine::Vector3()});
}

void SpiderRope::OnDestroy() {
    if (timer) engine::Tween::Cancel(timer);
}

void SpiderRope::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, mat);
    SR_FIELD(v, origin);
    SR_FIELD(v, line_width);
    SR_FIELD(v, speed);
    SR_FIELD(v, pull_force);
    SR_FIELD(v, target_pull);
    SR_FIELD(v, stayTime);
}
