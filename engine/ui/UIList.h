#pragma once
// A registration list that components join and leave while it is being walked: removal during
// a walk leaves a hole that is swept once the walk ends, and additions show up in the next walk.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class UIList {
  public:
    UIList() { items_.reserve(32); }
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (walking_) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }
    bool Contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        size_t n = items_.size();  // items added during the walk wait for the next one
        for (size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) f(item);
        if (--walking_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }
    const std::vector<T*>& items() const { return items_; }  // may hold nulls during a walk

  private:
    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace engine
