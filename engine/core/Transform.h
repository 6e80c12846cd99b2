#pragma once
// Position, rotation and scale of a game object relative to its parent.
// Rotation is about the view axis in degrees, counter-clockwise positive; x/y angles are kept
// but take no part in the 2D composition. World rotation is the sum of the chain's angles
// (scale never changes it), world position goes through the full matrices. World values are
// cached: a change marks the transform and its descendants stale, and the next query
// recomputes the chain once. A pose written in world terms (a physics body's) keeps the parent's
// matrix of that moment, and the local position is worked out from it only when asked.
#include <string_view>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"

namespace engine {

class Transform final : public Component {
  public:
    SR_COMPONENT(Transform)

    Transform() = default;
    Transform(const Transform& other);

    // Local values.
    Vector3 localPosition() const {
        ResolveLocal();
        return localPosition_;
    }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        localLazy_ = false;
        Invalidate();
    }
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 e) {
        localEuler_ = e;
        Invalidate();
    }
    float localRotation() const { return localEuler_.z; }
    void setLocalRotation(float degrees) {
        localEuler_.z = degrees;
        Invalidate();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        NoteScale();
        Invalidate();
    }
    // x and y scale are both 1: a pose write can skip multiplying by them (a product by 1 is
    // exact, so the matrix comes out the same).
    bool unitScale() const { return unitScale_; }

    // World values.
    Vector3 position() const {
        if (!parent_) return localPosition_;
        const Affine2D& w = localToWorld();
        return {w.tx, w.ty, worldZ_};
    }
    void setPosition(Vector3 p);
    float rotation() const {  // degrees
        if (stale_) Refresh();
        return worldRotation_;
    }
    void setRotation(float degrees);
    Vector3 eulerAngles() const { return {localEuler_.x, localEuler_.y, rotation()}; }
    Vector3 lossyScale() const;
    Vector2 right() const;
    Vector2 up() const;

    const Affine2D& localToWorld() const {
        if (stale_) Refresh();
        return world_;
    }
    Vector2 TransformPoint(Vector2 local) const { return localToWorld().Point(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return localToWorld().Inverse().Point(world); }
    // Directions turn with the rotation only; vectors go through rotation and scale.
    Vector2 TransformDirection(Vector2 d) const { return d.Rotated(rotation()); }
    Vector2 InverseTransformDirection(Vector2 d) const { return d.Rotated(-rotation()); }
    Vector2 TransformVector(Vector2 v) const { return localToWorld().Vector(v); }

    void Translate(Vector3 delta) { setPosition(position() + delta); }
    void Rotate(float degrees) {
        localEuler_.z += degrees;
        Invalidate();
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for this many children, so that attaching up to that many allocates nothing.
    void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(count > 0 ? count : 0)); }
    // Finds a descendant by a "/"-separated path of names ("Body/LeftHand").
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    void Fields(FieldVisitor& v) override;

    // Pose mark: set whenever this transform's world pose may have changed (its own values, its
    // parent, an ancestor's values), cleared only by the one system that keeps a copy of the
    // pose (the physics body on this object) once it has looked. Every stale transform is
    // marked, and clearing refreshes: an unmarked transform is fresh, and so is its chain.
    bool poseMarked() const { return poseMarked_; }
    // A watched transform (one whose pose that system keeps, now or before) counts each time it
    // gets marked, so the system can tell at a glance that none of its poses moved.
    void WatchPose() { poseWatched_ = true; }
    static unsigned watchedMarkCount() { return watchedMarks_; }
    void ClearPoseMark() const {
        if (stale_) Refresh();
        poseMarked_ = false;
    }
    // Sets the world matrix and rotation, and the local rotation that gives under the parent, and
    // clears the pose mark; descendants go stale. The parent must be fresh: its matrix now is the
    // one the local position is later worked out under (the matrix's own translation is the world
    // position). The local z stays.
    void SetWorldPose(const Affine2D& world, float localRotation, float worldRotation) {
        if (parent_) {
            parentAtWrite_ = parent_->world_;
            localLazy_ = true;
            worldZ_ = localPosition_.z + parent_->worldZ_;
            parent_->childrenStale_ = false;
        } else {
            localPosition_.x = world.tx;
            localPosition_.y = world.ty;
            localLazy_ = false;
            worldZ_ = localPosition_.z;
        }
        localEuler_.z = localRotation;
        MarkChildrenStale();
        world_ = world;
        worldRotation_ = worldRotation;
        stale_ = false;
        poseMarked_ = false;
    }

  private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // Marks this transform and its descendants stale. A stale transform's descendants are
    // stale already (a fresh one has a fresh parent), so the walk stops at the first one.
    void Invalidate() {
        if (!stale_) MarkStale();
    }
    void MarkStale();
    void MarkChildrenStale() {
        if (!childrenStale_) MarkDescendantsStale();
    }
    void MarkDescendantsStale();  // every fresh one below, in one walk
    void Refresh() const;         // recomputes the world values from the parent's
    void ResolveLocal() const {
        if (localLazy_) ComputeLocal();
    }
    void ComputeLocal() const;  // the local position from the world one and parentAtWrite_
    void NoteScale() { unitScale_ = localScale_.x == 1.0f && localScale_.y == 1.0f; }

    // Cached world values, valid while !stale_.
    mutable Affine2D world_;
    mutable float worldRotation_ = 0;
    mutable float worldZ_ = 0;
    mutable bool stale_ = true;
    mutable bool poseMarked_ = true;
    bool poseWatched_ = false;
    // localPosition_'s x and y are due from world_ under parentAtWrite_ (a world write).
    mutable bool localLazy_ = false;
    // Every child is stale (set by marking them, cleared when one becomes fresh): marking them
    // again has nothing to do.
    mutable bool childrenStale_ = false;
    bool unitScale_ = true;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    mutable Affine2D parentAtWrite_;
    inline static unsigned watchedMarks_ = 0;
};

}  // namespace engine
