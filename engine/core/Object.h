#pragma once
// Base of everything the engine can destroy: game objects and components.
// A destroyed object's handle is cleared, so every Ref to it reads as none.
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

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

  protected:
    friend class Engine;
    // Makes every Ref to this object read as none (the memory may live a little longer).
    void Invalidate() { handle_->object = nullptr; }

    std::string name_;

  private:
    std::shared_ptr<ObjectHandle> handle_;
    int instanceId_;
};

}  // namespace engine
