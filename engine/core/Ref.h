#pragma once
// Safe reference to an engine object: reads as none once the object has been destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

// Untyped part of Ref<T>, used by the field visitors to remap and resolve references.
class RefBase {
  public:
    virtual ~RefBase() = default;
    Object* object() const { return (handle_ && handle_->object) ? handle_->object : nullptr; }
    // Points the reference at `o` (or at the matching component on `o` when o is a game object
    // and the reference wants a component). Returns false when the types don't fit.
    virtual bool Assign(Object* o) = 0;
    // True when the reference wants a component type (as opposed to a game object).
    virtual bool WantsComponent() const = 0;
    // Stable identity of the referenced object, valid for hashing even after it is destroyed.
    const void* identity() const { return handle_.get(); }

  protected:
    std::shared_ptr<ObjectHandle> handle_;
};

template <class T>
class Ref final : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) { Set(p); }   // NOLINT: implicit, like a plain pointer
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Set(other.get());
    }
    // Copies and moves never throw, so callbacks holding Refs fit inside InlineFunction.
    Ref(const Ref& other) noexcept : RefBase() {
        handle_ = other.handle_;
        ptr_ = other.ptr_;
    }
    Ref(Ref&& other) noexcept : RefBase() {
        handle_ = std::move(other.handle_);
        ptr_ = other.ptr_;
    }
    Ref& operator=(const Ref& other) noexcept {
        handle_ = other.handle_;
        ptr_ = other.ptr_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        handle_ = std::move(other.handle_);
        ptr_ = other.ptr_;
        return *this;
    }
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Set(nullptr);
        return *this;
    }

    T* get() const { return (handle_ && handle_->object) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }  // NOLINT: lets a Ref pass where a pointer is expected

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    bool Assign(Object* o) override;
    bool WantsComponent() const override { return std::is_base_of_v<Component, T>; }

  private:
    void Set(T* p) {
        ptr_ = p;
        handle_ = p ? static_cast<const Object*>(p)->handle() : nullptr;
    }
    T* ptr_ = nullptr;
};

// Finds the first component on `o` (a game object) for which `match` holds; null otherwise.
Object* FindComponentForRef(Object* o, bool (*match)(Object*));

template <class T>
bool Ref<T>::Assign(Object* o) {
    if (!o) {
        Set(nullptr);
        return true;
    }
    if (auto* typed = dynamic_cast<T*>(o)) {
        Set(typed);
        return true;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        Object* c = FindComponentForRef(o, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (c) {
            Set(dynamic_cast<T*>(c));
            return true;
        }
    }
    return false;
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<const void*>()(r.identity());
    }
};
