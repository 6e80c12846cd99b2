#pragma once
// A ribbon behind a moving object: points are dropped as it moves and fade out after `time`
// seconds. The ribbon narrows and changes colour from the head (newest) to the tail (oldest).
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
  public:
    SR_COMPONENT(TrailRenderer)

    float time = 0.5f;        // seconds a point lives
    float startWidth = 0.2f;  // at the head
    float endWidth = 0;       // at the tail
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.05f;
    bool emitting = true;
    int maxPoints = 128;  // oldest points are dropped beyond this

    // Removes every point; the trail restarts from where the object is.
    void Clear();
    int pointCount() const { return count_; }
    Vector2 GetPoint(int index) const;  // 0 = oldest

    void OnCopied() override;
    void Awake() override;
    void OnRendererEnable() override;
    void LateUpdate() override;
    void Render(RenderContext& context) override;
    void Fields(FieldVisitor& v) override;

  private:
    struct Point {
        Vector2 position;
        float birth;
    };
    void Push(Vector2 p, float now);
    void DropOldest();
    size_t Slot(int index) const;
    void EnsureCapacity();

    std::vector<Point> ring_;  // fixed capacity ring buffer
    int capacity_ = 0;         // its size
    int head_ = 0;             // index of the oldest point
    int count_ = 0;
    std::vector<Vector2> strip_;  // reused per frame
};

}  // namespace engine
