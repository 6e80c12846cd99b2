#pragma once
// The "Activate" message of level objects: a button (or any other trigger) switches on the
// objects it points at. Every component of the target that implements this hears it.
#include <string_view>

namespace engine {
class GameObject;
}

namespace MyGame::Objects {

class ActivationReceiver {
  public:
    virtual ~ActivationReceiver() = default;
    virtual void Activate() = 0;

    // Activates every receiver on `target`; returns how many heard it. A target with none is a
    // wiring mistake in the level and is logged with the sender's name.
    static int Deliver(engine::GameObject* target, std::string_view sender);
};

}  // namespace MyGame::Objects
