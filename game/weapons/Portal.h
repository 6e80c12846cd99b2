#pragma once
// One end of a portal pair. A fighter whose body part enters it (when the part's kind is one
// of `tags`) arrives, whole, at the linked portal; then both rest for two seconds so that the
// arrival does not send it straight back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"

namespace engine {
class Collider2D;
}

namespace MyGame {

class Portal : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(Portal)

    static constexpr float RestSeconds = 2;

    engine::Ref<Portal> portalTarget;  // the linked portal, or none
    std::vector<std::string> tags;     // the kinds of objects that may pass
    bool active = true;
    engine::Collider2D* coll = nullptr;

    // Sets `active` to value now and to the opposite after `duration` seconds.
    void SetActive(bool value, float duration);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    bool MayPass(const engine::GameObject& o) const;
};

}  // namespace MyGame
