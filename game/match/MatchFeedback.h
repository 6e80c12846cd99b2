#pragma once
// What a match tells the player besides the fight itself: a floating damage number over every
// fighter that is hit, and pulses on the device for a hit or the death of a player's fighter
// and for the result. Fighters that join later (spawners, survival waves) are picked up as
// they come. The numbers are kept and shown again (a few per fighter, made as fighters are
// found), so a fight's hits create no objects.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LevelManager.h"
#include "game/fighter/Stickman.h"
#include "game/hud/Popup.h"

namespace MyGame {

class MatchFeedback : public engine::Component {
  public:
    SR_COMPONENT(MatchFeedback)

    float popupTime = 0.8f;
    float popupRise = 90;      // screen pixels
    float popupHeight = 1.8f;  // world units above the fighter's body
    int scanEveryFrames = 15;

    int popupsPerFighter = 3;  // numbers ready per watched fighter; more are made if a flurry needs them

    // Shows the floating number of one hit (also for tests and tools): its popup's object.
    engine::GameObject* ShowDamage(Stickman& stickman, float damage);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Scan();
    static bool IsHuman(const Stickman& stickman);
    UI::Popup* MakePopup();
    UI::Popup* IdlePopup();

    struct Watched {
        engine::Ref<Stickman> stickman;
        uint32_t damaged = 0, died = 0;
    };
    std::vector<Watched> watched_;
    std::vector<Stickman*> found_;  // reused by every scan
    std::vector<engine::Ref<UI::Popup>> popups_;
    engine::Ref<Managers::LevelManager> level_;
    uint32_t completed_ = 0;
    int framesToScan_ = 0;
};

}  // namespace MyGame
