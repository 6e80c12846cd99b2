#pragma once
// The training room, reached from the main menu: the walled arena with the player's fighter on
// the usual controls and a dummy that never fights back, hanging from a bar or standing; a
// switcher over the weapons (a locked one is shown with its unlock offer), the damage the dummy
// takes each second and in all, the super hit's reload, floating damage numbers, a reset.
// Escape (or Menu) leaves.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/fighter/Stickman.h"

namespace MyGame {

class TrainingRoom : public engine::Component {
  public:
    SR_COMPONENT(TrainingRoom)

    static constexpr const char* SceneName = "TrainingRoom";
    static constexpr float DpsWindow = 3;  // seconds the damage per second is taken over
    static engine::SceneDefinition Definition();

    TrainingRoom() = default;
    TrainingRoom(const TrainingRoom& o) : Component(o) {}

    // The weapon shown (held when unlocked), by catalogue index; steps over the random entry.
    int weapon() const { return weapon_; }
    void NextWeapon(int step);
    void SetHanging(bool hanging);
    bool hanging() const { return hanging_; }
    void Reset();
    void Unlock();
    Stickman* player() const { return player_.get(); }
    Stickman* dummy() const { return dummy_.get(); }
    float damagePerSecond() const;
    float totalDamage() const { return total_; }

    void Start() override;
    void Update() override;

  private:
    void BuildHud();
    void SpawnPlayer();
    void SpawnDummy();
    void OnDummyHit(float damage);
    void Refresh();
    bool Locked(int index) const;

    int weapon_ = 0;
    bool hanging_ = false;
    engine::Ref<Stickman> player_, dummy_;
    engine::Ref<engine::GameObject> dummyRoot_;
    engine::Ref<engine::Joystick> joystick_;
    engine::Event<Stickman*, float>::Subscription hit_;
    // Hits of the last seconds, a ring made once.
    struct Hit {
        float time = -1e9f, damage = 0;
    };
    std::array<Hit, 256> hits_{};
    size_t nextHit_ = 0;
    float total_ = 0;
    engine::Ref<engine::UIText> weaponName_, dps_, total_Text_, reloadText_, dummyButtonText_;
    engine::Ref<engine::GameObject> lockedNote_, reloadFill_;
    engine::Ref<engine::RectTransform> reloadBar_;
};

}  // namespace MyGame
