#pragma once
// A headless world for fighter scenarios: the real engine loop with physics at a fixed step of
// 1/60 s, the project's layers, flat ground with its top at y = 0 and the fighter templates.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/SandboxScene.h"
#include "game/fighter/Stickman.h"

namespace fighter_test {

struct FighterWorld {
    engine::Engine engine;
    engine::GameObject* ground = nullptr;

    explicit FighterWorld(uint32_t seed = 7) {
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        engine::Random::InitState(seed);
        MyGame::SandboxScene::LoadProjectSettings();
        MyGame::FighterTemplate::RegisterAll();
        ground = MyGame::SandboxScene::MakeGround(0, 80);
    }

    MyGame::Stickman* Spawn(float x = 0, int skin = 1, const char* tag = "Player") {
        engine::GameObject* o = MyGame::SandboxScene::SpawnFighter(skin, x, 0, tag);
        return o ? o->GetComponent<MyGame::Stickman>() : nullptr;
    }

    void Frames(int n) { engine.RunFrames(n, 1.0f / 60.0f); }
};

}  // namespace fighter_test
