#pragma once
// Marks where the player "hears" from (usually on the main camera). The most recently
// enabled listener is the active one.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
  public:
    SR_COMPONENT(AudioListener)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
