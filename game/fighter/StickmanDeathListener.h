#pragma once
// Implemented by the scene's match logic: each fighter subscribes the first active one it finds
// to its Died event at set-up. Scenes without one (menu demo fights, sandbox) subscribe nothing.
namespace MyGame {

class Stickman;

class StickmanDeathListener {
  public:
    virtual ~StickmanDeathListener() = default;
    virtual void OnStickmanDied(Stickman* stickman) = 0;
};

}  // namespace MyGame
