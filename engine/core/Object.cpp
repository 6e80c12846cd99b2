/*
 * Gives each object its own instance id and a shared handle that points back to it. Whoever keeps
 * the handle can see that the object is gone, because the destructor clears the pointer. Memory
 * comes from ObjectStorage.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStorage.h"

namespace engine {
namespace {
int nextInstanceId = 1;

std::shared_ptr<ObjectHandle> NewHandle() {
    return std::allocate_shared<ObjectHandle>(ObjectStorage::HandleAllocator<ObjectHandle>{});
}
}  // namespace

Object::Object() : handle_(NewHandle()), instanceId_(nextInstanceId++) {
    handle_->object = this;
}

// Identity is not copied: the copy gets a fresh handle and id.
Object::Object(const Object&) : handle_(NewHandle()), instanceId_(nextInstanceId++) {
    handle_->object = this;
}

Object::~Object() {
    handle_->object = nullptr;
}

void* Object::operator new(std::size_t size) {
    return ObjectStorage::Allocate(size);
}

void Object::operator delete(void* p) noexcept {
    ObjectStorage::Free(p);
}

const std::string& Object::name() const {
    static const std::string none;
    auto* o = dynamic_cast<const GameObject*>(this);
    return o ? o->name() : none;
}

}  // namespace engine
