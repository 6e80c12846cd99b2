#pragma once
// Component types by name, so data files can name them ("type": "Rigidbody2D").
// Every component type registers itself with SR_REGISTER_COMPONENT in the .cpp that defines it,
// before main() runs; the programs link the engine and game libraries whole (cmake/SrModule.cmake)
// so that no type is left out, whether or not the program's own code names it.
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

#define SR_REGISTER_CONCAT_(a, b) a##b
#define SR_REGISTER_NAME_(a, b) SR_REGISTER_CONCAT_(a, b)
// Put once at file scope in the type's own .cpp: SR_REGISTER_COMPONENT(MyGame::Stickman);
#define SR_REGISTER_COMPONENT(Type)                                          \
    namespace {                                                              \
    [[maybe_unused]] const bool SR_REGISTER_NAME_(srRegistered_, __LINE__) = \
        (::engine::ComponentRegistry::Register<Type>(), true);               \
    }                                                                        \
    static_assert(true, "")
