#pragma once
// Loads another scene before its first frame: the start scene's way on to the menu.
#include <string>

#include "engine/core/Component.h"

namespace MyGame {

class SceneForwarder : public engine::Component {
  public:
    SR_COMPONENT(SceneForwarder)

    std::string targetScene = "MainMenu";

    void Start() override;
    void Fields(engine::FieldVisitor& v) override { SR_FIELD(v, targetScene); }
};

}  // namespace MyGame
