#pragma once
// A bare arena for trying fighters: flat ground between two walls, two fighters, the left one on
// the keyboard; Escape leaves. `stickrumble --sandbox` loads it (the game adds a follow camera).
#include "engine/core/SceneManager.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace MyGame {

class SandboxScene {
  public:
    static constexpr float GroundTop = 0;
    // The walls stand this far left and right of the middle: a fighter cannot leave the arena.
    static constexpr float ArenaHalfWidth = 14;

    // Registers the fighter templates and returns the scene for the build list ("Sandbox").
    static engine::SceneDefinition Definition();
    static void Build(engine::Scene& scene);
    // A static ground slab tagged "Ground" whose top is at y = `top`.
    static engine::GameObject* MakeGround(float top, float halfWidth);
    // A static wall from the ground at `groundTop` up, its inner face at x = `innerX`.
    static engine::GameObject* MakeWall(float innerX, float groundTop);
    // Applies content/settings/project.json (layer names, layer collisions); logs and keeps the
    // defaults when the file is missing or malformed.
    static bool LoadProjectSettings();
    // The camera, ground, walls and Escape of the walled arena, shared with the training room.
    static void BuildWalledArena(float cameraSize);
    // A fighter of skin `skin` standing on ground whose top is at `groundTop`.
    static engine::GameObject* SpawnFighter(int skin, float x, float groundTop, const char* tag);
};

// The entry point the command line wires to `--sandbox`.
engine::SceneDefinition RegisterSandboxScene();

}  // namespace MyGame
