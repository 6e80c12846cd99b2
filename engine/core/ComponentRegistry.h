#pragma once
// Component types by name, so data files can name them ("type": "Rigidbody2D").
// Each module registers its types once at start-up (e.g. RegisterPhysicsComponents()).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register() {
        Register(T::StaticTypeName(), [] { return std::make_unique<T>(); });
    }
    static void Register(std::string name, Factory factory);
    // Null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace engine
