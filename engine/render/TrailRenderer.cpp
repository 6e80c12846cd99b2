#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(engine::TrailRenderer);

namespace engine {
namespace {
constexpr int kPointLimit = 4096;
}

void TrailRenderer::EnsureCapacity() {
    if (maxPoints < 2 || maxPoints > kPointLimit) {
        int fixed = std::clamp(maxPoints, 2, kPointLimit);
        Log::Warning("TrailRenderer on '" + gameObject()->name() + "': field maxPoints " +
                     std::to_string(maxPoints) + " is out of range; using " + std::to_string(fixed));
        maxPoints = fixed;
    }
    size_t cap = static_cast<size_t>(maxPoints);
    if (ring_.size() != cap) {
        ring_.assign(cap, Point{});
        head_ = count_ = 0;
    }
    capacity_ = maxPoints;
    if (strip_.capacity() < cap + 1) strip_.reserve(cap + 1);
}

void TrailRenderer::OnCopied() {
    // A pooled copy waits inactive until it is first used: its storage is taken now (Awake
    // names a bad size).
    if (maxPoints >= 2 && maxPoints <= kPointLimit) EnsureCapacity();
}

void TrailRenderer::Awake() {
    EnsureCapacity();
}

void TrailRenderer::OnRendererEnable() {
    Clear();
}

void TrailRenderer::Clear() {
    head_ = 0;
    count_ = 0;
}

// Slot of the index-th point from the oldest: head_ and index both stay below the ring's size,
// so one subtraction wraps it (no division on every point of every trail).
size_t TrailRenderer::Slot(int index) const {
    const int i = head_ + index;
    return static_cast<size_t>(i >= capacity_ ? i - capacity_ : i);
}

Vector2 TrailRenderer::GetPoint(int index) const {
    if (index < 0 || index >= count_) return {};
    return ring_[Slot(index)].position;
}

void TrailRenderer::DropOldest() {
    head_ = static_cast<int>(Slot(1));
    --count_;
}

void TrailRenderer::Push(Vector2 p, float now) {
    if (count_ == capacity_) DropOldest();
    ring_[Slot(count_)] = {p, now};
    ++count_;
}

void TrailRenderer::LateUpdate() {
    // maxPoints is a field anyone may change; the ring follows it (and the check costs nothing
    // on the frames it holds, which is nearly all of them).
    if (maxPoints != capacity_) EnsureCapacity();
    if (count_ == 0 && !emitting) return;  // idle: nothing to fade, nothing to drop
    const float now = Time::time();
    while (count_ > 0 && now - ring_[static_cast<size_t>(head_)].birth >= time) DropOldest();
    if (!emitting) return;
    Vector2 pos = transform()->position();
    if (count_ == 0 || Vector2::Distance(ring_[Slot(count_ - 1)].position, pos) >= minVertexDistance)
        Push(pos, now);
}

void TrailRenderer::Render(RenderContext& context) {
    if (count_ == 0) return;
    strip_.clear();
    for (int i = 0; i < count_; ++i) strip_.push_back(GetPoint(i));
    // The head follows the object between dropped points.
    if (emitting) {
        Vector2 pos = transform()->position();
        if (Vector2::Distance(strip_.back(), pos) > 1e-5f) strip_.push_back(pos);
    }
    const int n = static_cast<int>(strip_.size());
    if (n < 2) return;

    Affine2D toScreen = context.WorldToScreen(depth(), parallax);
    VertexBuffer& out = context.Batch();
    const int first = out.vertexCount();
    for (int i = 0; i < n; ++i) {
        Vector2 prev = strip_[static_cast<size_t>(std::max(0, i - 1))];
        Vector2 next = strip_[static_cast<size_t>(std::min(n - 1, i + 1))];
        Vector2 dir = (next - prev).normalized();
        Vector2 normal{-dir.y, dir.x};
        float t = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);  // 0 at the head, 1 at the tail
        float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        Color32 c = Color32::From(Color::Lerp(startColor, endColor, t));
        Vector2 p = strip_[static_cast<size_t>(i)];
        out.AddVertex(toScreen.Point(p + normal * half), c, {t, 0});
        out.AddVertex(toScreen.Point(p - normal * half), c, {t, 1});
    }
    for (int i = 0; i + 1 < n; ++i) {
        int a = first + 2 * i;
        out.AddTriangle(a, a + 1, a + 3);
        out.AddTriangle(a, a + 3, a + 2);
    }
}

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    SR_FIELD(v, time);
    SR_FIELD(v, startWidth);
    SR_FIELD(v, endWidth);
    SR_FIELD(v, startColor);
    SR_FIELD(v, endColor);
    SR_FIELD(v, minVertexDistance);
    SR_FIELD(v, emitting);
    SR_FIELD(v, maxPoints);
}

}  // namespace engine
