#pragma once
// Reuse of short-lived copies of a template (hit sparks, blood splashes). Spawning one per
// collision and destroying it a second later costs a deep copy and a teardown each time;
// the pool keeps released copies inactive and hands them out again instead.
//
// Pooled copies are ordinary objects of their scene: they die with it (or when destroyed by
// anyone), and the pool forgets them once their reference reads none.
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

class ObjectPool {
  public:
    // A copy of `tpl` placed at the world pose (under `parent` when given, as
    // Instantiate does) and active: a released copy from the same scene when one is free,
    // a new Instantiate otherwise.
    static GameObject* Spawn(const GameObject* tpl, Vector3 position, float rotation,
                             Transform* parent = nullptr);
    // As Spawn, for copies that must play exactly as new ones would: a reused copy is called in
    // a new copy's turn among the others (after everything made before it), and once handed back
    // at the end of a frame it is out of that frame at once, as a destroyed one is.
    static GameObject* SpawnAsNew(const GameObject* tpl, Vector3 position, float rotation);
    // Deactivates `object` now, or `delay` seconds of scaled time later, and keeps it for the
    // next Spawn of its template. Objects that did not come from Spawn are destroyed instead.
    static void Release(GameObject* object, float delay = 0);
    // Deactivates `object` at the end of this frame (a copy not from Spawn is destroyed then),
    // so that every contact handler of this step still sees it as it was.
    static void ReleaseAtEndOfFrame(GameObject* object);

    // Makes sure the active scene holds at least `count` copies of `tpl` (in use or free),
    // adding free ones, inactive and never woken, so that the first spawns of a busy moment
    // (the hits of a fight) copy nothing. Returns how many were added.
    static int Prewarm(const GameObject* tpl, int count);

    // Copies kept by the pool (free or in use) whose object still lives.
    static int Count();
    static int FreeCount();

    // Called by the engine at the end of every frame: deactivates the copies whose delay is up.
    static void ReleaseDue(float time);
};

}  // namespace engine
