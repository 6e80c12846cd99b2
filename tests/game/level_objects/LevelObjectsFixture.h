/*
 * Gives each test its own engine with physics and tweening, and puts back the shared state that
 * level objects change. SetUp fixes the step, the time scale and the random seed so that runs
 * repeat, and Frames advances the loop by that same step. Log lines are collected for Logged to
 * search. A derived fixture has to call this SetUp before its own work, because the systems are
 * added here.
 */
#pragma once
// The real loop with physics and tweens at 60 frames a second, for level objects on their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenSystem.h"
#include "game/fighter/SandboxScene.h"

namespace level_objects_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class LevelObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng.AddSystem(std::make_unique<engine::PhysicsSystem>());
        eng.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        engine::Time::setTimeScale(1);
        engine::Random::InitState(11);
        MyGame::SandboxScene::LoadProjectSettings();
        // Saved after the project settings are loaded, so that TearDown restores the project's
        // gravity.
        savedGravity = engine::Physics2D::gravity();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and has to be removed before the fixture is
        // destroyed.
        engine::Log::SetSink({});
        engine::Physics2D::setGravity(savedGravity);
    }

    GameObject* Box(const char* name, Vector2 at, Vector2 size, engine::RigidbodyType2D type,
                    bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform()->setPosition({at.x, at.y, 0});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->setBodyType(type);
        auto* c = o->AddComponent<engine::BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return o;
    }
    void Frames(int n) { eng.RunFrames(n, 1.0f / 60.0f); }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Engine eng;
    Vector2 savedGravity;
    std::vector<std::string> log;
};

}  // namespace level_objects_test
