// Engine: a pooled copy taken again as a new one. Its components move to the ends of the
// per-moment lists, where a new copy's would be registered, so it is called in the same turn
// among the others as a new copy would be (a turn that matters where a call moves a body: the
// physics world meets moved bodies in the order they moved).
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Stands where a moved component was until the end-of-frame compaction drops it: destroyed and
// never started, so no walk calls it.
struct Vacated final : Component {
    std::unique_ptr<Component> Clone() const override { return nullptr; }
    const char* TypeName() const override { return "Vacated"; }
    unsigned FrameCalls() const override { return 0; }
};
Vacated vacated;  // made with the program, so no frame pays for it

}  // namespace

void Engine::TakeNewPlaces(Component* c) {
    Component& gap = vacated;
    gap.destroyed_ = true;
    auto move = [&](unsigned bit, int k, std::vector<Component*>& all, std::vector<uint32_t>& live) {
        if (!(c->frameCalls_ & bit)) return;
        const uint32_t slot = c->frameSlots_[k];
        if (slot >= all.size() || all[slot] != c) return;  // not in this engine's lists
        all[slot] = &gap;
        componentsDirty_ = true;  // the gap closes at the end of the frame
        c->frameSlots_[k] = static_cast<uint32_t>(all.size());
        all.push_back(c);
        if (live.capacity() < all.capacity()) live.reserve(all.capacity());
        c->liveIn_ &= ~bit;  // the next wake enters the new place
    };
    move(Component::CallsFixedUpdate, 0, fixedUpdates_, live_.fixed);
    move(Component::CallsUpdate, 1, updates_, live_.update);
    move(Component::CallsLateUpdate, 2, lateUpdates_, live_.late);
    // One that still waits for its first Start (a copy made ahead and never used) waits at the
    // end, as a new copy's would.
    if (!c->started_ && c->startSlot_ != ~uint32_t{0}) {
        ForgetStart(c);
        QueueStart(c);
    }
}

void Engine::SetDestroyPending(GameObject* root, bool pending) {
    root->destroyPending_ = pending;
    for (Transform* t : root->transform()->children()) SetDestroyPending(t->gameObject(), pending);
}

}  // namespace engine
