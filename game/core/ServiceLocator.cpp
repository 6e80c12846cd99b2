/*
 * Holds the process-wide table behind ServiceLocator's templates, which look up, forget and
 * remember entries here by type.
 */
#include "game/core/ServiceLocator.h"

#include <unordered_map>

#include "engine/core/Ref.h"

namespace {
// Keyed by the exact type asked for; lives as long as the process.
std::unordered_map<ServiceLocator::Key, engine::Ref<engine::Component>>& Container() {
    // Built on the first call, so code running during static initialisation can use it too.
    static std::unordered_map<ServiceLocator::Key, engine::Ref<engine::Component>> container;
    return container;
}
}  // namespace

engine::Component* ServiceLocator::Lookup(Key key) {
    auto& c = Container();
    auto it = c.find(key);
    return it == c.end() ? nullptr : it->second.get();
}

bool ServiceLocator::Contains(Key key) {
    return Container().count(key) != 0;
}

void ServiceLocator::Remember(Key key, engine::Component* component) {
    // Replaces an entry already stored under the key.
    Container()[key] = component;
}

void ServiceLocator::Forget(Key key) {
    Container().erase(key);
}
