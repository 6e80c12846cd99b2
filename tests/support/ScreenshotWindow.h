#pragma once
// What the tests that draw for real share: a hidden window (under a private X server when there
// is no display), the world camera looking at the scene, the screenshot written into the build
// folder and the picture read back, and a count of its pixels of one kind.
//
//   sr::test::ScreenshotWindow window;
//   SR_OPEN_SCREENSHOT_WINDOW(window);       // skips the test when no window can be had
//   auto* render = window.AddRendererTo(engine);
//   ...
//   ASSERT_TRUE(window.Shoot("name.png", [&] { engine.RunFrames(1); }));
//   EXPECT_GT(window.Count([](int r, int g, int b) { return r > 200; }), 100);
//
// Make the engine after the window where you can, so that it goes first.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "support/XvfbServer.h"

namespace sr::test {

class ScreenshotWindow {
  public:
    // False, with the reason, when there is no X server or no window.
    bool Open(std::string* reason) {
        if (!xvfb_.Ensure(reason)) return false;
        engine::SdlWindowOptions options;
        options.hidden = true;
        auto created = engine::SdlRenderBackend::Create(options);
        if (!created.backend) {
            if (reason) *reason = created.error;
            return false;
        }
        backend_ = std::move(created.backend);
        return true;
    }

    engine::SdlRenderBackend& backend() { return *backend_; }

    engine::RenderSystem* AddRendererTo(engine::Engine& e) {
        render_ = e.AddSystem(std::make_unique<engine::RenderSystem>(*backend_));
        return render_;
    }

    // The scene's main camera at `at`, showing `orthographicSize` units above and below.
    static engine::Camera* MakeCamera(engine::Vector3 at, float orthographicSize,
                                      engine::Color sky = engine::Color(0.62f, 0.8f, 0.93f, 1)) {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition(at);
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = sky;
        return camera;
    }

    // Where a picture named `name` goes: the build folder of the tests.
    static std::string PathFor(const std::string& name) {
        const char* dir = std::getenv("SR_BUILD_DIR");
        return std::string(dir && *dir ? dir : ".") + "/" + name;
    }

    // Draws the next frame (`runFrame` runs it) into PathFor(name) and reads the picture back.
    bool Shoot(const std::string& name, const std::function<void()>& runFrame) {
        if (!render_) return false;
        render_->RequestScreenshot(PathFor(name));
        runFrame();
        return render_->lastScreenshotSucceeded() && backend_->ReadPixels(image_);
    }

    const engine::Image& image() const { return image_; }

    // Pixels of the last picture for which `kind(r, g, b)` holds.
    int Count(const std::function<bool(int r, int g, int b)>& kind) const {
        int n = 0;
        for (size_t i = 0; i + 3 < image_.pixels.size(); i += 4)
            n += kind(image_.pixels[i], image_.pixels[i + 1], image_.pixels[i + 2]);
        return n;
    }

  private:
    XvfbServer xvfb_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    engine::RenderSystem* render_ = nullptr;
    engine::Image image_;
};

}  // namespace sr::test

#define SR_OPEN_SCREENSHOT_WINDOW(window)                                        \
    do {                                                                         \
        std::string sr_window_reason;                                            \
        if (!(window).Open(&sr_window_reason)) GTEST_SKIP() << sr_window_reason; \
    } while (0)
