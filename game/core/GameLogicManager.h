/*
 * Keeps the state of a match in public members that other objects can read, while building the
 * content and showing the result is left to private helpers. Control enters through the engine's
 * calls from Awake to OnDisable, the count-down and death handlers, and UseBooster. Scene objects
 * are held through Refs, which read as none once the object is destroyed, so test them before use.
 */
#pragma once
// The rules of one match, from scene load to result: builds the level content, replaces the
// placeholder fighters by the selected skins under player or AI control, points the camera,
// freezes the fighters around the count-down, decides the result on deaths, shows the
// campaign progress and applies boosters.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace MyGame {
class Camera2DFollow;
class EnemyController;
class PlaceBetweenTransforms;
class PlayerController;
class Ragdoll;
class Stickman;
class TouchController;
struct LevelData;
struct StartTouchParams;
struct TouchingParams;
struct EndTouchParams;
namespace UI::Elements {
class ProgressBar;
}
}  // namespace MyGame

namespace MyGame::Managers {

class LevelManager;
class UIManager;

class GameLogicManager : public engine::Component {
public:
    SR_COMPONENT(GameLogicManager)

    enum class BoosterType : int32_t { Health = 0, Shield = 1, Arrows = 2 };

    // Editor fields.
    std::string arrowsBoosterPrefab = "ArrowsBooster";  // template name
    engine::Ref<PlaceBetweenTransforms> targetBetweenPlayers;
    engine::Ref<UI::Elements::ProgressBar> levelProgressBar;
    std::string boosterSound = "star";  // clip name
    int timeToSuperjump = 1;
    int cameraSizeForCampaign = 8;

    // Run-time state.
    const LevelData* CurrentLevelData() const { return currentLevelData_; }
    // Returns null before the level content exists and again after it has been destroyed, because
    // the Ref behind it then reads as none.
    engine::GameObject* CurrentLevelObject() const { return currentLevelObject_.get(); }
    engine::Ref<PlayerController> player1, player2;
    engine::Ref<Stickman> Player1Stickman, Player2Stickman;
    engine::Ref<Ragdoll> playerRagdoll;
    std::vector<engine::Ref<Stickman>> stickmen;
    int playersAlive = 0;
    int Kills() const { return kills; }
    // Writes the private count that the overload without an argument reads, so a change from
    // outside has to pass through here.
    void Kills(int value);
    int SelectedBooster = 0;
    engine::Ref<engine::Transform> finish;
    // Infinity stands for "not measured yet": the first real distance is smaller, so a minimum
    // taken over these values needs no special case.
    float player1DistanceToFinish = std::numeric_limits<float>::infinity();
    float player2DistanceToFinish = std::numeric_limits<float>::infinity();
    float minDistanceToFinish = std::numeric_limits<float>::infinity();
    float startDistanceToFinish = 0;
    engine::Event<int> BoosterUsed;

    void OnStickmanDied(Stickman* stickman);
    void OnCountStart();
    void OnCountEnd();
    void UseBooster();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void RefreshStickmen();
    void SpawnFighters();
    engine::GameObject* CreateSkin(int skin, engine::GameObject* placeholder);
    void SetupCamera();
    void OnLevelCompleted(int stars);
    void ShowResult(const std::string& text);
    // One method serves both directions: true holds the fighters, false releases them.
    void FreezeFighters(bool frozen);

    // A plain pointer that owns nothing. Unlike the Refs it does not turn to none when its target
    // goes, so the level entry must stay in place while it is held.
    const LevelData* currentLevelData_ = nullptr;
    engine::Ref<engine::GameObject> currentLevelObject_;
    int kills = 0;
    engine::Ref<engine::Camera> mainCamera_;
    engine::Ref<Camera2DFollow> followCamera_;
    engine::Ref<engine::AudioSource> audioSource_;
    engine::Ref<LevelManager> levelManager_;
    engine::Ref<TouchController> touchController_;
    engine::Ref<UIManager> uiManager_;
    // Subscription ids, one for each handler, 0 until a subscription is stored.
    uint32_t levelCompletedSubscription_ = 0;
    uint32_t touchStartedSubscription_ = 0, touchingSubscription_ = 0, touchFinishedSubscription_ = 0;
};

}  // namespace MyGame::Managers
