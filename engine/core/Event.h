#pragma once
// Multicast events. Raising one with no subscriber does nothing. Handlers may subscribe or
// unsubscribe while the event is being raised: removed handlers are not called again, added
// ones are called from the next raise on. A copied component gets an empty event.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    struct State;  // the handlers; shared with the subscriptions, defined below

    // Withdraws its subscription when destroyed (safe if the event went first).
    class Subscription {
      public:
        Subscription() = default;
        Subscription(std::weak_ptr<State> state, uint32_t id) : state_(std::move(state)), id_(id) {}
        Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), id_(o.id_) { o.id_ = 0; }
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                Reset();
                state_ = std::move(o.state_);
                id_ = o.id_;
                o.id_ = 0;
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset() {
            if (auto s = state_.lock()) s->Remove(id_);
            state_.reset();
            id_ = 0;
        }
        bool active() const { return id_ != 0 && !state_.expired(); }

      private:
        std::weak_ptr<State> state_;
        uint32_t id_ = 0;
    };

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) : state_(std::make_shared<State>()) {}
    Event& operator=(const Event&) { return *this; }

    uint32_t Subscribe(Handler h) { return state_->Add(std::move(h)); }
    void Unsubscribe(uint32_t id) { state_->Remove(id); }
    [[nodiscard]] Subscription SubscribeScoped(Handler h) {
        return Subscription(state_, Subscribe(std::move(h)));
    }
    void Clear() { state_->Clear(); }
    size_t count() const { return state_->Count(); }

    void Invoke(Args... args) const {
        if (state_->slots.empty()) return;  // nobody listens: no reference counting either
        auto keep = state_;                 // a handler may destroy the owner of this event
        keep->Raise(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    struct State {
        struct Slot {
            uint32_t id;
            std::shared_ptr<Handler> h;  // shared, so a raise can hold it without copying the function
        };
        std::vector<Slot> slots;
        uint32_t nextId = 1;
        int raising = 0;
        bool dirty = false;

        uint32_t Add(Handler h) {
            slots.push_back({nextId, std::make_shared<Handler>(std::move(h))});
            return nextId++;
        }
        void Remove(uint32_t id) {
            for (auto& s : slots)
                if (s.id == id) {
                    s.id = 0;
                    dirty = true;
                }
            Compact();
        }
        void Clear() {
            for (auto& s : slots) s.id = 0;
            dirty = true;
            Compact();
        }
        size_t Count() const {
            size_t n = 0;
            for (auto& s : slots) n += s.id != 0;
            return n;
        }
        void Compact() {
            if (raising || !dirty) return;
            std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
            dirty = false;
        }
        void Raise(Args... args) {
            ++raising;
            size_t n = slots.size();
            for (size_t i = 0; i < n; ++i) {
                if (slots[i].id == 0) continue;
                // The slot vector may grow during the call, but the handler itself stays put:
                // removed slots are only dropped once no raise is running (Compact).
                Handler* h = slots[i].h.get();
                (*h)(args...);
            }
            --raising;
            Compact();
        }
    };

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
