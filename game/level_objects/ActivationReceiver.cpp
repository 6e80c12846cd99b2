/*
 * Looks up the receivers on a target by their interface and activates them in turn; a null target
 * or one without receivers is logged and yields 0.
 */
#include "game/level_objects/ActivationReceiver.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace MyGame::Objects {

int ActivationReceiver::Deliver(engine::GameObject* target, std::string_view sender) {
    if (!target) {
        engine::Log::Warning(std::string(sender) + ": no target to activate");
        return 0;
    }
    // Collected first: a receiver may add or remove components while it is activated.
    std::vector<ActivationReceiver*> receivers;
    target->GetComponents(receivers);
    if (receivers.empty()) {
        engine::Log::Warning(std::string(sender) + ": '" + target->name() +
                             "' has nothing that can be activated");
        return 0;
    }
    for (ActivationReceiver* r : receivers) r->Activate();
    // Counts the receivers collected before the calls, whatever those calls add or remove.
    return static_cast<int>(receivers.size());
}

}  // namespace MyGame::Objects
