// Engine: the live lists, the positions in the per-moment lists (fixedUpdates_, updates_,
// lateUpdates_) of the components a frame has to visit.
//
// A component joins them at once when it may have become active and enabled: when it is
// registered, enabled, or its object becomes active in its hierarchy. One switched off stays
// until the first refresh of a frame after the object trees changed; a frame skips it. So while
// a frame walks a list, every component of the full list that is active and enabled is in it,
// and the walk visits what a walk over the full list would, at a cost of the live ones only.
// A sleeping component (Component::SleepFrameCalls) leaves them at once and joins again when it
// wakes; the walk under way finds its place again by slot.
// After a compaction (positions moved) the lists are made again from the full ones.
#include <algorithm>
#include <bit>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Engine::MarkLive(Component* c) {
    c->sleeping_ = false;
    const unsigned missing = c->frameCalls_ & ~c->liveIn_;
    if (!missing || c->destroyed_) return;
    auto join = [&](unsigned bit, const std::vector<Component*>& all, std::vector<uint32_t>& live) {
        if (!(missing & bit)) return;
        const uint32_t slot = c->frameSlots_[std::countr_zero(bit)];
        if (slot >= all.size() || all[slot] != c) return;  // not in this engine's lists
        live.insert(std::lower_bound(live.begin(), live.end(), slot), slot);
        c->liveIn_ |= bit;
        ++live_.version;
    };
    join(Component::CallsFixedUpdate, fixedUpdates_, live_.fixed);
    join(Component::CallsUpdate, updates_, live_.update);
    join(Component::CallsLateUpdate, lateUpdates_, live_.late);
}

void Engine::LeaveLiveLists(Component* c) {
    auto leave = [&](unsigned bit, const std::vector<Component*>& all, std::vector<uint32_t>& live) {
        if (!(c->liveIn_ & bit)) return;
        const uint32_t slot = c->frameSlots_[std::countr_zero(bit)];
        if (slot >= all.size() || all[slot] != c) return;  // not in this engine's lists
        const auto at = std::lower_bound(live.begin(), live.end(), slot);
        if (at != live.end() && *at == slot) live.erase(at);
        c->liveIn_ &= ~bit;
        ++live_.version;
    };
    leave(Component::CallsFixedUpdate, fixedUpdates_, live_.fixed);
    leave(Component::CallsUpdate, updates_, live_.update);
    leave(Component::CallsLateUpdate, lateUpdates_, live_.late);
}

void Engine::ObjectWoke(GameObject* o) {
    UnparkStarts(o);
    for (auto& owned : o->components_) MarkLive(owned.get());
}

void Engine::RefreshLiveLists() {
    auto rebuild = [](const std::vector<Component*>& all, std::vector<uint32_t>& live, unsigned bit) {
        live.clear();
        for (size_t i = 0; i < all.size(); ++i) {
            Component* c = all[i];
            if (c->isActiveAndEnabled() && !c->sleeping_) {
                live.push_back(static_cast<uint32_t>(i));
                c->liveIn_ |= bit;
            } else {
                c->liveIn_ &= ~bit;
            }
        }
    };
    auto prune = [](const std::vector<Component*>& all, std::vector<uint32_t>& live, unsigned bit) {
        size_t kept = 0;
        for (uint32_t i : live) {
            Component* c = all[i];
            if (c->isActiveAndEnabled())
                live[kept++] = i;
            else
                c->liveIn_ &= ~bit;
        }
        live.resize(kept);
    };
    const unsigned structure = GameObject::structureVersion();
    if (live_.compactions != compactions_) {
        rebuild(fixedUpdates_, live_.fixed, Component::CallsFixedUpdate);
        rebuild(updates_, live_.update, Component::CallsUpdate);
        rebuild(lateUpdates_, live_.late, Component::CallsLateUpdate);
    } else if (live_.structure != structure && live_.prunedFrame != clock_.frameCount) {
        prune(fixedUpdates_, live_.fixed, Component::CallsFixedUpdate);
        prune(updates_, live_.update, Component::CallsUpdate);
        prune(lateUpdates_, live_.late, Component::CallsLateUpdate);
        live_.prunedFrame = clock_.frameCount;
    } else {
        return;
    }
    live_.compactions = compactions_;
    live_.structure = structure;
}

}  // namespace engine
