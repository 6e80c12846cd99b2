#pragma once
// Drives an engine with a tween system frame by frame (1/60 s frames, no wall clock).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

class TweenTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::Engine engine;
    engine::TweenSystem* tweens = engine.AddSystem(std::make_unique<engine::TweenSystem>());

    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // Frames run until `done` holds (checked after each frame); -1 if it never does within `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Tick(kFrame);
            if (done()) return i;
        }
        return -1;
    }
};
