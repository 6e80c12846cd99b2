#pragma once
// A headless engine with physics and tweens for the AI tests, and builders for bare fighters
// (a Stickman whose Center is its own object) and tagged static colliders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"

namespace ai_test {

class AiFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::Engine engine;

    AiFixture() {
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::setFixedDeltaTime(kFrame);
        engine::Time::setTimeScale(1);
        engine::Random::InitState(1234);
    }

    void Frame(int n = 1) { engine.RunFrames(n, kFrame); }
    // Frames until `done` holds (checked after each); -1 if not within `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Tick(kFrame);
            if (done()) return i;
        }
        return -1;
    }

    MyGame::Stickman* MakeFighter(const std::string& name, const std::string& tag, engine::Vector2 at) {
        auto* o = engine::GameObject::Create(name);
        o->setTag(tag);
        o->transform()->setPosition(at);
        auto* s = o->AddComponent<MyGame::Stickman>();
        s->Center = o;
        return s;
    }
    // An AI fighter tagged "Enemy" that attacks "Player" fighters.
    MyGame::EnemyController* MakeAi(engine::Vector2 at, int level = 1) {
        MyGame::Stickman* s = MakeFighter("AI", "Enemy", at);
        auto* ai = s->gameObject()->AddComponent<MyGame::EnemyController>();
        ai->targetTag = "Player";
        ai->AILevel = level;
        return ai;
    }
    engine::GameObject* MakeBox(const std::string& tag, engine::Vector2 centre, engine::Vector2 size) {
        auto* o = engine::GameObject::Create(tag);
        o->setTag(tag);
        o->transform()->setPosition(centre);
        o->AddComponent<engine::BoxCollider2D>()->setSize(size);
        return o;
    }
};

}  // namespace ai_test
