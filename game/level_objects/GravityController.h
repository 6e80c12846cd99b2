#pragma once
// Turns the world's gravity through gravityVectors, one every `interval` seconds, for as long as
// it is enabled; its object is the arrow that shows where gravity pulls, and timerTextMesh (if
// any) counts the seconds to the next turn. Disabling it gives the usual gravity back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

namespace MyGame::Objects {

class GravityController : public engine::Component {
  public:
    SR_COMPONENT(GravityController)

    std::vector<engine::Vector2> gravityVectors;
    float interval = 5;
    engine::Ref<engine::TextMesh> timerTextMesh;
    std::string timerString;
    float timer = 0;
    int curVectorIndex = 0;

    static constexpr engine::Vector2 RestGravity{0, -9.81f};

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Apply();
    bool started_ = false;
};

}  // namespace MyGame::Objects
