/*
 * Composes local values down the parent chain into cached world values. Local writes only mark the
 * subtree stale; a later world query refreshes the parent first and then this transform.
 * World-space setters convert to local terms under the current parent and go through the local
 * setters, which do the marking. Reparenting detaches, attaches, marks, and then puts the old
 * world pose back if asked.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The getter settles a position still owed by a world-space write. Parent, children and cached
// world values are not taken over, so the copy starts detached and stale.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition()),
      localEuler_(other.localEuler_),
      localScale_(other.localScale_) {
    NoteScale();
}

void Transform::MarkStale() {
    stale_ = true;
    poseMarked_ = true;
    watchedMarks_ += poseWatched_ ? 1u : 0u;
    if (!childrenStale_) MarkDescendantsStale();
}

// One walk with a small stack of its own for the whole subtree (a body's write marks a fighter's
// limbs and parts many times a frame); an unusually wide or deep tree overflows into recursion.
// A stale transform has only stale ones below it, so the walk goes no further there.
void Transform::MarkDescendantsStale() {
    constexpr int kRoom = 32;
    Transform* pending[kRoom];
    int count = 0;
    unsigned marks = 0;
    Transform* t = this;
    for (;;) {
        for (Transform* c : t->children_) {
            if (c->stale_) continue;
            c->stale_ = true;
            c->poseMarked_ = true;
            marks += c->poseWatched_ ? 1u : 0u;
            if (c->childrenStale_) continue;
            if (count < kRoom)
                pending[count++] = c;
            else
                c->MarkDescendantsStale();
        }
        t->childrenStale_ = true;
        if (count == 0) break;
        t = pending[--count];
    }
    watchedMarks_ += marks;
}

void Transform::ComputeLocal() const {
    // Uses the parent's matrix saved at the write, since the parent may have moved by now. With
    // that parent at (10, 0), unrotated and unscaled, world (12, 3) gives local (2, 3).
    Vector2 l = parentAtWrite_.Inverse().Point({world_.tx, world_.ty});
    localPosition_.x = l.x;
    localPosition_.y = l.y;
    localLazy_ = false;
}

void Transform::Refresh() const {
    ResolveLocal();  // before world_ changes
    Affine2D local =
        Affine2D::TRS({localPosition_.x, localPosition_.y}, localEuler_.z, {localScale_.x, localScale_.y});
    if (parent_) {
        const Affine2D& up = parent_->localToWorld();  // refreshes the parent first
        world_ = up * local;
        worldRotation_ = parent_->worldRotation_ + localEuler_.z;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        // This child is about to be fresh; were the flag left set, the parent's next change would
        // skip it and leave its old world values in use.
        parent_->childrenStale_ = false;
    } else {
        world_ = local;
        worldRotation_ = localEuler_.z;
        worldZ_ = localPosition_.z;
    }
    stale_ = false;
}

void Transform::setPosition(Vector3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vector2 l = parent_->localToWorld().Inverse().Point({p.x, p.y});
    // Depth takes no part in the matrix, so z is a plain difference: world 5 under a parent at 3
    // stores 2.
    setLocalPosition({l.x, l.y, p.z - parent_->position().z});
}

void Transform::setRotation(float degrees) {
    setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

// Multiplies the scales up the chain axis by axis and ignores rotation, so under a turned,
// unevenly scaled parent it differs from the matrix's real stretch.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vector2 Transform::right() const {
    return Vector2::right().Rotated(rotation());
}
Vector2 Transform::up() const {
    return Vector2::up().Rotated(rotation());
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    GameObject::StructureChanged();
    Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values are taken while the old parent is still attached; after the detach they would
    // be worked out under another chain.
    Vector3 wp = position();
    float wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::StructureChanged();
    Invalidate();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 2 under a parent of 4 becomes 0.5; a parent axis of 0 cannot be divided out,
        // so the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    GameObject* go = gameObject();
    if (parent_ && parent_->gameObject()->scene() != go->scene() && Engine::HasCurrent())
        Engine::Current().MoveToScene(go, *parent_->gameObject()->scene());
    go->SetActive(go->activeSelf());  // re-evaluates activeInHierarchy under the new parent
    (void)wasActive;
}

// Matches one level of direct children per path part; the first of equal names wins, with no going
// back to try the next. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Sibling order takes no part in world values, so nothing goes stale here.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
    GameObject::StructureChanged();
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
    GameObject::StructureChanged();
}

void Transform::Fields(FieldVisitor& v) {
    // The visitor gets the stored fields themselves; a position settled after it ran would
    // overwrite what it wrote.
    ResolveLocal();
    SR_FIELD_NAMED(v, "position", localPosition_);
    SR_FIELD_NAMED(v, "euler", localEuler_);
    SR_FIELD_NAMED(v, "scale", localScale_);
    NoteScale();
    MarkStale();  // the visitor may have written any of them
}

}  // namespace engine
