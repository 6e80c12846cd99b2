#pragma once
// Base of everything the engine can destroy: game objects and components.
// A destroyed object's handle is cleared, so every Ref to it reads as none.
// Kept small: what the frame reads first of a component (its flags, its object) shares the
// first cache line with the vtable pointer only if this part stays under 32 bytes.
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; `object` becomes null when the object is gone.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
  public:
    Object();
    Object(const Object& other);  // a copy gets its own identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Game objects and components are placed by ObjectStorage: a copy's parts together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    // A game object's name; empty for anything else (a component's name is its object's).
    const std::string& name() const;
    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

  protected:
    friend class Engine;
    // Makes every Ref to this object read as none (the memory may live a little longer).
    void Invalidate() { handle_->object = nullptr; }

  private:
    std::shared_ptr<ObjectHandle> handle_;
    int instanceId_;
};

}  // namespace engine
