#pragma once
// An engine with a null backend, a render system and a main camera at the origin
// (orthographic size 5 on a 1280x720 view: 72 pixels per world unit).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace render_test {

class RenderScene : public ::testing::Test {
  protected:
    RenderScene() {
        engine::Time::setFixedDeltaTime(1.0f);  // no physics steps needed here
        system = engine.AddSystem(std::make_unique<engine::RenderSystem>(backend));
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color(0.1f, 0.2f, 0.3f);
        backend.setCaptureVertices(true);
    }

    template <class T>
    T* Make(const std::string& name, engine::Vector3 position = {}) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->setPosition(position);
        return o->AddComponent<T>();
    }

    // Bounds of everything drawn in the last frame, in screen pixels.
    engine::Rect DrawnBounds(size_t first = 0) const {
        const auto& v = backend.capturedVertices();
        if (first >= v.size()) return {};
        engine::Vector2 lo = v[first].position, hi = lo;
        for (size_t i = first; i < v.size(); ++i) {
            lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
            hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // The backend outlives the engine: the render system gives its textures back on shutdown.
    engine::NullRenderBackend backend{{1280, 720}};
    engine::Engine engine;
    engine::RenderSystem* system = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace render_test
