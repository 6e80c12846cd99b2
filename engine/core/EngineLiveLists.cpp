// Engine: the live lists, the positions in the per-moment lists (fixedUpdates_, updates_,
// lateUpdates_) of the components a frame has to visit.
//
// A component joins them at once when it becomes active and enabled: when it is registered,
// enabled, or its object becomes active in its hierarchy. One switched off (disabled, or its
// object deactivated) is noted and leaves at the next refresh, before the next walk of a list,
// unless it was switched on again in between; until then a walk skips it. So while a frame
// walks a list, every component of the full list that is active and enabled is in it, and the
// walk visits what a walk over the full list would, at a cost of the live ones only. A
// destroyed component leaves with the compaction at the end of the frame.
// A sleeping component (Component::SleepFrameCalls) leaves them at once and joins again when it
// wakes; the walk under way finds its place again by slot.
// Before the lists were first made they are made from the full ones.
#include <algorithm>
#include <bit>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Engine::MarkLive(Component* c) {
    c->sleeping_ = false;
    const unsigned missing = c->frameCalls_ & ~c->liveIn_;
    if (!missing || !c->isActiveAndEnabled()) return;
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

void Engine::NoteSwitchedOff(Component* c) {
    if (!c->liveIn_ || c->switchOffNoted_) return;
    // Only a component of this engine's lists: the one that set its bits holds it.
    const int k = std::countr_zero(static_cast<unsigned>(c->liveIn_));
    const std::vector<Component*>& all = k == 0 ? fixedUpdates_ : k == 1 ? updates_ : lateUpdates_;
    const uint32_t slot = c->frameSlots_[k];
    if (slot >= all.size() || all[slot] != c) return;
    c->switchOffNoted_ = true;
    switchedOff_.push_back(c);
}

void Engine::ObjectWoke(GameObject* o) {
    UnparkStarts(o);
    for (auto& owned : o->components_) MarkLive(owned.get());
}

void Engine::RefreshLiveLists() {
    if (live_.compactions != compactions_) {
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
        rebuild(fixedUpdates_, live_.fixed, Component::CallsFixedUpdate);
        rebuild(updates_, live_.update, Component::CallsUpdate);
        rebuild(lateUpdates_, live_.late, Component::CallsLateUpdate);
        for (Component* c : switchedOff_) c->switchOffNoted_ = false;
        switchedOff_.clear();
        live_.compactions = compactions_;
        return;
    }
    for (Component* c : switchedOff_) {
        c->switchOffNoted_ = false;
        if (!c->isActiveAndEnabled()) LeaveLiveLists(c);  // unless switched on again since
    }
    switchedOff_.clear();
}

}  // namespace engine
