/*
 * Keeps one process-wide map from type name to factory; registering a name again replaces its
 * factory.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    // Built on the first call, because registrations run during static initialisation, when a map
    // at namespace scope might not be constructed yet.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(std::string name, Factory factory) {
    Table()[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [n, f] : Table()) names.push_back(n);
    return names;
}

}  // namespace engine
