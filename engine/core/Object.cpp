#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId++) {
    handle_->object = this;
}

Object::Object(const Object& other)
    : name_(other.name_), handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId++) {
    handle_->object = this;
}

Object::~Object() {
    handle_->object = nullptr;
}

}  // namespace engine
