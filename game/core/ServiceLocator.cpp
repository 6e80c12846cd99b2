#include "game/core/ServiceLocator.h"

#include <unordered_map>

#include "engine/core/Ref.h"

namespace {
// Keyed by the exact type asked for; lives as long as the process.
std::unordered_map<std::type_index, engine::Ref<engine::Component>>& Container() {
    static std::unordered_map<std::type_index, engine::Ref<engine::Component>> container;
    return container;
}
}  // namespace

engine::Component* ServiceLocator::Lookup(std::type_index key) {
    auto& c = Container();
    auto it = c.find(key);
    return it == c.end() ? nullptr : it->second.get();
}

bool ServiceLocator::Contains(std::type_index key) {
    return Container().count(key) != 0;
}

void ServiceLocator::Remember(std::type_index key, engine::Component* component) {
    Container()[key] = component;
}

void ServiceLocator::Forget(std::type_index key) {
    Container().erase(key);
}
