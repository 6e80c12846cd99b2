#pragma once
// The arrows booster: a volley that rains on the players' opponents. The match logic creates
// it at the camera and makes it the camera's child; over volleyDuration it looses `arrows`
// arrows from above the view, each aimed (with gravity and the target's motion allowed for) at
// one of the living "Enemy" fighters in view, in turn. With no opponent in view the arrows
// fall across the view. It removes itself once the last arrow is away; the arrows live on
// their own and clean up after themselves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace MyGame {

class Stickman;

class ArrowsBooster : public engine::Component {
  public:
    SR_COMPONENT(ArrowsBooster)

    static constexpr std::string_view TemplateName = "ArrowsBooster";
    static constexpr std::string_view ArrowTemplateName = "ArrowsBoosterArrow";
    // The screen shape the volley covers, whatever the window: 16:9.
    static constexpr float kReferenceAspect = 16.0f / 9.0f;

    engine::Ref<engine::GameObject> arrowPrefab;
    int arrows = 14;
    float volleyDuration = 1.5f;  // seconds from the first arrow to the last
    float arrowSpeed = 15;        // launch speed, units/s
    float spawnHeight = 1.5f;     // above the top of the view
    float sideSpread = 3.5f;      // launch points scatter this far either side of the aim
    float aimSpread = 0.35f;      // aim points scatter around the target's body
    std::string whooshSound = "whoosh";

    int launched() const { return launched_; }

    // Registers the booster's component types and its two templates (after the weapon
    // templates: arrows show the weapons' hit spark). Later calls change nothing.
    static void RegisterTemplates();

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Launch(int index);
    void FindTargets(float left, float right);

    engine::Camera* camera_ = nullptr;
    engine::AudioSource* audioSource_ = nullptr;
    engine::AudioClipPtr whoosh_;
    std::vector<Stickman*> found_;    // reused every launch
    std::vector<Stickman*> targets_;  // living opponents in view
    float elapsed_ = 0;
    int launched_ = 0;
};

}  // namespace MyGame
