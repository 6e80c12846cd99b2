#pragma once
// The state of the match played in this scene (loaded, started, failed, completed, paused), its
// announcements, and the moves that leave the scene: restart, next, previous level, menu. Every
// move reloads a scene; a match is never reset in place.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace MyGame::Managers {

class LevelManager : public engine::Component {
  public:
    SR_COMPONENT(LevelManager)

    bool Loaded() const { return loaded; }
    bool Started() const { return started; }
    bool Failed() const { return failed; }
    bool Completed() const { return completed; }  // from then on the match stops reacting
    bool Paused() const { return paused; }

    engine::Event<> LevelLoaded;
    engine::Event<> LevelStarted;
    engine::Event<> LevelFailed;
    engine::Event<int> LevelCompleted;  // stars: 0 for a loss, 3 for a win or a reached finish
    engine::Event<> LevelPaused;
    engine::Event<> LevelUnpaused;

    void LoadLevel();
    void StartLevel();
    // Callers test Completed first; this does not.
    void CompleteLevel(int stars);
    void FailLevel();
    void Pause();
    void Unpause();

    void RestartLevel();
    void NextLevel();
    void PreviousLevel();
    void ToMenu();

    void Start() override { LoadLevel(); }

  private:
    bool loaded = false;
    bool started = false;
    bool failed = false;
    bool completed = false;
    bool paused = false;
};

}  // namespace MyGame::Managers
