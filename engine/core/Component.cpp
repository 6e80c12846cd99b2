/*
 * Connects a component to the current engine, which runs its routines, live lists and callbacks.
 * Switching, sleeping and waking each change the component's own flag first and then report to the
 * engine. Those paths and the destructor tolerate having no engine, but the routine calls need a
 * current one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Only the enabled flag is carried over here: the copy has no game object, has not awoken and
// holds no list places until it is registered.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (Engine::HasCurrent()) Engine::Current().routines().StopOwnedBy(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const {
    return tag() == t;
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject::StructureChanged();
    if (gameObject_ && Engine::HasCurrent()) {
        if (value)
            Engine::Current().MarkLive(this);
        else
            Engine::Current().NoteSwitchedOff(this);
    }
    // The bookkeeping above also happens on an inactive object, but the callbacks need an active
    // object in a live scene. Otherwise OnEnable waits for ObjectActivated, which finds enabled_
    // already set.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_ || !Engine::HasCurrent()) return;
    if (!gameObject_->scene() || !gameObject_->scene()->isLive()) return;
    if (value)
        Engine::Current().ActivateComponent(this);
    else
        Engine::Current().DeactivateComponent(this);
}

void Component::SleepFrameCalls() {
    if (sleeping_) return;
    sleeping_ = true;
    if (Engine::HasCurrent()) Engine::Current().LeaveLiveLists(this);
}

void Component::Wake() {
    sleeping_ = false;
    if (gameObject_ && Engine::HasCurrent()) Engine::Current().MarkLive(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopOwnedBy(this);
}

}  // namespace engine
