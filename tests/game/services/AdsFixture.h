#pragma once
// An engine stepped by hand in 1/60 s frames, with the log captured.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

class AdsFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::Engine engine;
    std::vector<std::string> logLines;

    AdsFixture() {
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    ~AdsFixture() override { engine::Log::SetSink(nullptr); }

    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // Unscaled seconds that pass until `done` holds (checked after each frame); -1 if never.
    float SecondsUntil(const std::function<bool()>& done, float limit = 60) {
        const float start = engine::Time::unscaledTime();
        while (engine::Time::unscaledTime() - start < limit) {
            engine.Tick(kFrame);
            if (done()) return engine::Time::unscaledTime() - start;
        }
        return -1;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};
