// Engine: the order in which waiting components get their Start.
//
// A component waits from its registration. Each pass visits the waiting ones in order and
// starts those that are awake, active and enabled; the others wait on. Components registered by
// a Start take the place of the one that made them and are first looked at in the next pass;
// passes go on while one of them started something. Components on inactive objects (sleeping
// pooled copies, mostly) are parked: they keep their place, but no pass looks at them until
// their object becomes active, so a frame pays only for the components that may start.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr uint32_t kNoSlot = ~uint32_t{0};
}

void Engine::QueueStart(Component* c) {
    if (inStartPass_) {
        startInserts_.push_back(c);  // placed after the running Start returns
        return;
    }
    c->startSlot_ = static_cast<uint32_t>(pendingStarts_.size());
    pendingStarts_.push_back(c);
    startCandidates_.push_back(c->startSlot_);  // the last slot: the list stays ascending
}

void Engine::UnparkStarts(GameObject* o) {
    for (auto& owned : o->components_) {
        Component* c = owned.get();
        if (!c->startParked_) continue;
        c->startParked_ = false;
        startUnparked_.push_back(c);
    }
}

void Engine::ForgetStart(Component* c) {
    if (c->startSlot_ == kNoSlot) return;
    pendingStarts_[c->startSlot_] = nullptr;
    ++startHoles_;
    c->startSlot_ = kNoSlot;
    c->startParked_ = false;
}

void Engine::RunStarts() {
    if (startsCheckedAt_ == activations_) return;
    MergeStartCandidates(startUnparked_);
    while (!startCandidates_.empty()) {
        const bool started = RunStartPass();
        MergeStartCandidates(startNextPass_);
        if (!started) break;  // only waiting components are left
    }
    startsCheckedAt_ = activations_;  // the last pass ran no Start, so nothing changed in it
    if (startHoles_ > 64 && startHoles_ * 2 > pendingStarts_.size()) CompactStarts();
}

// One pass over the candidates in slot order. Those that stay waiting are kept in place at the
// front of the list (w); what a Start changes is folded in before the next candidate.
bool Engine::RunStartPass() {
    bool started = false;
    size_t w = 0;
    for (size_t k = 0; k < startCandidates_.size(); ++k) {
        const uint32_t slot = startCandidates_[k];
        Component* c = pendingStarts_[slot];
        if (!c) continue;  // freed
        if (c->destroyed_ || c->started_) {
            ForgetStart(c);
            continue;
        }
        if (c->awoken_ && c->isActiveAndEnabled()) {
            ForgetStart(c);
            c->started_ = true;
            if (c->resumeWithoutStart_) {
                c->resumeWithoutStart_ = false;  // a reused pooled copy: started in its first life
                continue;
            }
            inStartPass_ = true;
            c->Start();
            inStartPass_ = false;
            started = true;
            if (!startInserts_.empty()) PlaceStartInserts(slot, k + 1);
            if (!startUnparked_.empty()) TakeUnparked(slot, k + 1);
        } else if (!c->gameObject_ || !c->gameObject_->activeInHierarchy()) {
            c->startParked_ = true;  // an activation of its object brings it back
        } else {
            startCandidates_[w++] = slot;  // disabled or not awake yet: it starts once enabled
        }
    }
    startCandidates_.resize(w);
    // Any waiting component may be parked and woken later; a wake (a pooled copy's first use)
    // must not be the moment these lists grow.
    if (startUnparked_.capacity() < pendingStarts_.size()) {
        startUnparked_.reserve(pendingStarts_.size());
        startNextPass_.reserve(pendingStarts_.size());
    }
    return started;
}

// The components the Start at `slot` registered go where it stood, in the order they came,
// ahead of everything that waited after it.
void Engine::PlaceStartInserts(uint32_t slot, size_t visited) {
    const size_t n = startInserts_.size();
    if (n > 1) {
        pendingStarts_.insert(pendingStarts_.begin() + slot + 1, n - 1, nullptr);
        const auto shift = static_cast<uint32_t>(n - 1);
        for (size_t i = slot + n; i < pendingStarts_.size(); ++i)
            if (Component* c = pendingStarts_[i]) c->startSlot_ += shift;
        for (size_t k = visited; k < startCandidates_.size(); ++k) startCandidates_[k] += shift;
    }
    --startHoles_;  // the started component's hole is filled
    for (size_t i = 0; i < n; ++i) {
        Component* c = startInserts_[i];
        c->startSlot_ = slot + static_cast<uint32_t>(i);
        pendingStarts_[c->startSlot_] = c;
        startNextPass_.push_back(c);
    }
    startInserts_.clear();
}

// Components woken by the Start at `slot`: one placed after it is still ahead of this pass, one
// before it was passed over (as the pass would have seen it waiting) and comes in the next.
void Engine::TakeUnparked(uint32_t slot, size_t visited) {
    for (Component* c : startUnparked_) {
        if (c->startSlot_ == kNoSlot) continue;
        if (c->startSlot_ < slot) {
            startNextPass_.push_back(c);
            continue;
        }
        auto at = std::lower_bound(startCandidates_.begin() + static_cast<std::ptrdiff_t>(visited),
                                   startCandidates_.end(), c->startSlot_);
        if (at == startCandidates_.end() || *at != c->startSlot_) startCandidates_.insert(at, c->startSlot_);
    }
    startUnparked_.clear();
}

void Engine::MergeStartCandidates(std::vector<Component*>& more) {
    if (more.empty()) return;
    for (Component* c : more)
        if (c->startSlot_ != kNoSlot) startCandidates_.push_back(c->startSlot_);
    more.clear();
    std::sort(startCandidates_.begin(), startCandidates_.end());
    startCandidates_.erase(std::unique(startCandidates_.begin(), startCandidates_.end()),
                           startCandidates_.end());
}

// Closes the holes; every waiting component keeps its order.
void Engine::CompactStarts() {
    uint32_t next = 0;
    for (Component* c : pendingStarts_)
        if (c) c->startSlot_ = next++;
    size_t w = 0;
    for (uint32_t slot : startCandidates_)
        if (Component* c = pendingStarts_[slot]) startCandidates_[w++] = c->startSlot_;
    startCandidates_.resize(w);
    std::erase(pendingStarts_, nullptr);
    startHoles_ = 0;
}

}  // namespace engine
