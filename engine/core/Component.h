#pragma once
// Components: behaviour attached to a game object, called by the engine at fixed moments.
//
// Call moments, in the order the engine runs them (Engine.h has the full frame):
//   Awake            once, when the component is added to an active object (or when its object
//                    first becomes active); objects made during any call get it at once.
//   OnEnable         right after Awake, and each time the component or object is enabled again.
//   Start            once, before the component's first FixedUpdate/Update.
//   FixedUpdate      every physics step (0..8 per frame).
//   contacts         physics callbacks after each step (see engine/physics).
//   Update           every frame.
//   (routines resume, tweens advance)
//   LateUpdate       every frame, after all Updates.
//   (draw; end of frame: end-of-frame routines, pending destroys, pending scene load)
//   OnDisable        when the component or its object is disabled, and before OnDestroy.
//   OnDestroy        when the component or its object is destroyed (only if it was awoken).
//   OnApplicationPause(bool), OnApplicationQuit   from the application.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;
    // Bytes an object of the class takes (0: not known), so that a copy can take room for all
    // its parts at once. Filled by SR_COMPONENT.
    virtual std::size_t StorageSize() const { return 0; }

    // Which per-frame moments the class overrides (bits of CallMoment), so the engine only
    // visits components that have something to do at that moment. Filled by SR_COMPONENT.
    enum CallMoment : unsigned { CallsFixedUpdate = 1, CallsUpdate = 2, CallsLateUpdate = 4 };
    virtual unsigned FrameCalls() const { return CallsFixedUpdate | CallsUpdate | CallsLateUpdate; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    inline bool isActiveAndEnabled() const;
    bool isStarted() const { return started_; }
    bool isAwake() const { return awoken_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // For a component with nothing to do at its frame moments for a while (an effect with
    // nothing alive, a spent timer): the frames pass it by until it wakes, and then call it in
    // its old place in the order. Being enabled again, or its object becoming active, wakes it.
    void SleepFrameCalls();
    void WakeFrameCalls() {
        if (sleeping_) Wake();
    }
    bool frameCallsSleeping() const { return sleeping_; }

    // Routines owned by this component; they stop when its object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // On each component of a fresh copy made by Instantiate, once the whole copy exists and
    // before it wakes (a copy made inactive, as pools make them, wakes only when first used):
    // the place to take storage up front, so that the first use allocates nothing.
    virtual void OnCopied() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    virtual void Fields(FieldVisitor& v) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    void Wake();

    // With the vtable pointer in the first cache line: all the engine reads of a component
    // before it calls it (the flags just after Object's 28 bytes, then the object).
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool awoken_ = false;
    GameObject* gameObject_ = nullptr;
    bool resumeWithoutStart_ = false;           // started before; waits for the start pass all the same
    bool onEnableCalled_ = false;               // OnEnable ran and no OnDisable since
    uint8_t frameCalls_ = 0;                    // FrameCalls() as registered
    uint8_t liveIn_ = 0;                        // the engine's live lists that hold it (CallMoment bits)
    bool sleeping_ = false;                     // out of the live lists until it wakes
    bool startParked_ = false;                  // waiting for its Start on an inactive object
    bool switchOffNoted_ = false;               // in the engine's list of those switched off
    uint32_t frameSlots_[3] = {~0u, ~0u, ~0u};  // its places in the fixed, update and late lists
    uint32_t startSlot_ = ~uint32_t{0};         // place in the engine's start order, if waiting
};

}  // namespace engine

namespace engine::detail {
// True when T (or a base between T and Component) overrides the moment.
template <class T>
constexpr unsigned FrameCallsOf() {
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= Component::CallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        mask |= Component::CallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= Component::CallsLateUpdate;
    return mask;
}

// dynamic_cast<T*>(c), remembering for each concrete class whether it is a T: a failed cast
// walks the class tree comparing type names, and type lookups on components (GetComponent,
// type queries) are mostly failures. A small table per T of 64 sets of two (the last one met
// first), so that two classes of one set do not keep casting in turn; a third one just casts.
// A hit keeps the offset from the Component part to the T part, which is the same for every
// object of one dynamic type: later lookups need no cast at all.
struct TypeSlot {
    const std::type_info* type;
    std::ptrdiff_t offset;  // kNotA: not a T
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
template <class T>
inline TypeSlot typeSlots[64][2];

// The second way, or a cast: out of line, so that the first way's test stays small enough to
// be inlined wherever a type is looked up.
template <class T>
[[gnu::noinline]] T* ComponentAsMissed(Component* c, TypeSlot* set, const std::type_info* type) {
    if (set[1].type == type) {
        std::swap(set[0], set[1]);
        return set[0].offset == kNotA ? nullptr
                                      : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + set[0].offset);
    }
    T* t = dynamic_cast<T*>(c);
    set[1] = set[0];
    set[0] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA};
    return t;
}

template <class T>
T* ComponentAs(Component* c) {
    const std::type_info* type = &typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    TypeSlot* set = typeSlots<T>[((key >> 4) * 0x9E3779B97F4A7C15ull) >> 58];
    if (set[0].type != type) [[unlikely]]
        return ComponentAsMissed<T>(c, set, type);
    return set[0].offset == kNotA ? nullptr
                                  : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + set[0].offset);
}
}  // namespace engine::detail

// Gives a component class its clone, type name and frame-call mask. Put it at the top of the
// class body.
#define SR_COMPONENT(Type)                                        \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                     \
    }                                                             \
    const char* TypeName() const override {                       \
        return #Type;                                             \
    }                                                             \
    unsigned FrameCalls() const override {                        \
        return ::engine::detail::FrameCallsOf<Type>();            \
    }                                                             \
    std::size_t StorageSize() const override {                    \
        return sizeof(Type);                                      \
    }                                                             \
    static constexpr const char* StaticTypeName() {               \
        return #Type;                                             \
    }

// As SR_COMPONENT, for a class whose simple name another component class already uses (in
// another namespace): data and the registry know it by `Name`.
#define SR_COMPONENT_NAMED(Type, Name)                            \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                     \
    }                                                             \
    const char* TypeName() const override {                       \
        return Name;                                              \
    }                                                             \
    unsigned FrameCalls() const override {                        \
        return ::engine::detail::FrameCallsOf<Type>();            \
    }                                                             \
    std::size_t StorageSize() const override {                    \
        return sizeof(Type);                                      \
    }                                                             \
    static constexpr const char* StaticTypeName() {               \
        return Name;                                              \
    }
