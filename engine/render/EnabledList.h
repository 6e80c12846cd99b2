#pragma once
// The enabled components of one kind (renderers, cameras), kept up to date by their
// OnEnable/OnDisable, so drawing never has to search every component of the scene.
// Removal swaps with the last entry: the list has no order (callers sort by their own key).
// Entries remember the engine they were enabled under, as tests may run nested engines.
#include <vector>

namespace engine {

class Engine;

template <class T>
class EnabledList {
  public:
    struct Entry {
        T* item;
        const Engine* engine;
    };

    void Add(T* item, const Engine* engine, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(entries_.size());
        entries_.push_back({item, engine});
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        Entry last = entries_.back();
        entries_[static_cast<size_t>(slot)] = last;
        SlotOf(last.item) = slot;
        entries_.pop_back();
        slot = -1;
    }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    // T keeps its position in a private `enabledSlot_` and befriends this list.
    static int& SlotOf(T* item) { return item->enabledSlot_; }

    std::vector<Entry> entries_;
};

}  // namespace engine
