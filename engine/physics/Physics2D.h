#pragma once
// Global physics settings and queries. Queries look at the active scene's world and the
// persistent objects' world. Layer masks select by the collider's object layer; trigger
// colliders are skipped unless queriesHitTriggers is on.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class PhysicsWorld;

class Physics2D {
  public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // World gravity, (0, -9.81) by default; applies to every world at its next step.
    static Vector2 gravity();
    static void setGravity(Vector2 g);
    static bool queriesHitTriggers();  // false by default
    static void setQueriesHitTriggers(bool value);
    static bool queriesStartInColliders();  // true: a ray starting inside a shape hits it at once
    static void setQueriesStartInColliders(bool value);

    // The 32×32 layer collision matrix (symmetric; everything collides by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static int GetLayerCollisionMask(int layer);  // bit i set: collides with layer i
    static void SetLayerCollisionMask(int layer, int mask);
    static void ResetLayerCollisionMatrix();  // everything collides
    // Per pair of colliders; lasts until undone or either collider is destroyed.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    // Nearest hit along the ray (distance < 0 or infinite: unbounded).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                int layerMask = DefaultRaycastLayers);
    // All hits, nearest first; returns the count (out is cleared first).
    static int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                          std::vector<RaycastHit2D>& out);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                  int layerMask = DefaultRaycastLayers);
    // Fill a caller buffer; return how many were written (never more than its size).
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                    int layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results,
                                     int layerMask = DefaultRaycastLayers);
    static int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask = DefaultRaycastLayers);

    // All bodies of the active scene's world: parents before children, otherwise in creation order.
    static void GetRigidbodies(std::vector<Rigidbody2D*>& out);
    // The active scene's world (made on first use); null when no engine runs.
    static PhysicsWorld* activeWorld();

    // The matrix row of a layer in 0..31, unchecked: the contact filter asks for every new pair.
    static uint32_t LayerCollisionRow(unsigned layer) { return layerMasks_[layer]; }

  private:
    static void GroupIgnoring(Collider2D* a, Collider2D* b);
    static inline std::array<uint32_t, 32> layerMasks_ = [] {
        std::array<uint32_t, 32> m;
        m.fill(0xFFFFFFFFu);
        return m;
    }();
};

}  // namespace engine
