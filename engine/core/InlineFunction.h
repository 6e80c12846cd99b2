/*
 * Stores a callable either in buffer_ itself or, when it does not fit there, as a heap pointer
 * kept in buffer_, and hides its type behind a table of functions. ops_ points to that table and
 * doubles as the emptiness flag: null means buffer_ holds nothing live. The constructor chooses
 * InlineOps or HeapOps once, and from then on calls, copies, moves and destruction go through ops_
 * without knowing which it was. ops_ and the contents of buffer_ therefore have to change
 * together.
 */
#pragma once
// A callable holder like std::function that keeps callables of up to `Capacity` bytes inside
// itself. std::function only does that for small trivially copyable ones, so a lambda holding
// a Ref (a shared pointer) costs a heap block each time: one per hit for the callbacks that
// fights schedule. Larger callables still go to the heap.
//
//   engine::InlineFunction<void()> f = [ref] { if (ref) ref->Hide(); };
//   if (f) f();
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // Excluding InlineFunction itself keeps this template from winning over the copy constructor
    // when a non-const holder is copied, which would wrap the holder inside another one.
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
            if (!f) return;  // an empty function pointer or std::function stays empty
        }
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>;
        } else {
            *reinterpret_cast<D**>(buffer_) = new D(std::forward<F>(f));
            ops_ = &HeapOps<D>;
        }
    }

    InlineFunction(const InlineFunction& o) {
        if (o.ops_) o.ops_->copy(buffer_, o.buffer_);
        ops_ = o.ops_;
    }
    // The table's move already ends the life of the source's callable, so the source's ops_ must
    // become null or its destructor would destroy it a second time.
    InlineFunction(InlineFunction&& o) noexcept {
        if (o.ops_) o.ops_->move(buffer_, o.buffer_);
        ops_ = std::exchange(o.ops_, nullptr);
    }
    InlineFunction& operator=(const InlineFunction& o) {
        if (this != &o) {
            // Copying into a local first means that a throwing copy leaves the current callable
            // untouched.
            InlineFunction copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o.ops_) o.ops_->move(buffer_, o.buffer_);
            ops_ = std::exchange(o.ops_, nullptr);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // The callable is invoked as a non-const lvalue, so a mutable lambda can change its own state
    // even through a const holder.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...);
    }

  private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* self) noexcept;
    };

    // The nothrow move is required because Ops::move is noexcept: a small callable whose move may
    // throw goes to the heap, where moving only hands over a pointer.
    template <class D>
    static constexpr bool FitsInline() {
        return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    static constexpr Ops InlineOps = {
        [](void* self, Args&&... args) -> R {
            return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* self) noexcept { static_cast<D*>(self)->~D(); },
    };

    // Here buffer_ holds a D*, hence the double dereference. A copy allocates a new D, while a
    // move passes on the same pointer and leaves nothing to destroy in the source.
    template <class D>
    static constexpr Ops HeapOps = {
        [](void* self, Args&&... args) -> R {
            return std::invoke(**static_cast<D**>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* to, void* from) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* self) noexcept { delete *static_cast<D**>(self); },
    };

    void Reset() noexcept {
        if (ops_) ops_->destroy(buffer_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity]{};
    const Ops* ops_ = nullptr;
};

}  // namespace engine
