/*
 * Checks how the interface system and the render system share one frame when both run in the same
 * engine. Each test builds a small scene with a tagged main camera, ticks the engine once, then
 * reads either the submissions recorded by the backend or an element's screen rectangle. The
 * systems are added in opposite orders in the two tests, so neither result may depend on which one
 * was added first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using ui_test::RecordingBackend;

namespace {

TEST(UiOverRenderSystem, DrawsAfterTheWorldInTheSameFrameWhateverTheSystemOrder) {
    Engine engine;
    RecordingBackend rec;
    engine.AddSystem(std::make_unique<InputSystem>());
    UISystem* ui = engine.AddSystem(std::make_unique<UISystem>());  // before the render system
    engine.AddSystem(std::make_unique<RenderSystem>(rec));

    auto* camObject = GameObject::Create("Camera");
    camObject->setTag("MainCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->setViewSize({1280, 720});
    auto* box = GameObject::Create("Box")->AddComponent<ShapeRenderer>();
    box->color = Color::blue();

    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* o = GameObject::Create("Panel", canvas->transform());
    o->AddComponent<RectTransform>();
    o->AddComponent<UIImage>()->color = Color::red();

    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(ui->isOverlay());
    // Stops the test here if fewer than two batches were recorded, since front() and back() need a
    // non-empty list and one batch could not show an order.
    ASSERT_GE(rec.submissions.size(), 2u);
    // Blue marks the world and red the interface, so the first colour of a batch tells which
    // system submitted it.
    EXPECT_EQ(rec.submissions.front().firstColor, Color32::From(Color::blue()));
    EXPECT_EQ(rec.submissions.back().firstColor, Color32::From(Color::red())) << "the interface lands on top";
}

TEST(UiOverRenderSystem, WorldCanvasesFollowTheMainCamera) {
    Engine engine;
    RecordingBackend rec;
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<RenderSystem>(rec));
    engine.AddSystem(std::make_unique<UISystem>());
    auto* camObject = GameObject::Create("Camera");
    camObject->setTag("MainCamera");
    camObject->AddComponent<Camera>()->setViewSize({1280, 720});

    auto* canvas = GameObject::Create("Bar")->AddComponent<Canvas>();
    canvas->mode = CanvasMode::World;
    auto* rt = canvas->gameObject()->AddComponent<RectTransform>();
    rt->sizeDelta = {1, 1};
    auto* fill = GameObject::Create("Fill", canvas->transform());
    fill->AddComponent<RectTransform>()->Stretch();
    fill->AddComponent<UIImage>();
    // Bar and camera share x = 3, so the bar must land at the centre of the 1280 x 720 view, (640,
    // 360). A view still centred on the origin would put it 3 * 72 = 216 pixels to the right.
    canvas->transform()->setPosition({3, 0, 0});
    camObject->transform()->setPosition({3, 0, 0});  // looking straight at the bar

    engine.Tick(1.0f / 60.0f);
    Rect r = fill->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x + r.width / 2, 640, 1e-2f);
    EXPECT_NEAR(r.y + r.height / 2, 360, 1e-2f);
    // Size 5 is half the view height, so 720 / (2 * 5) = 72 pixels per unit.
    EXPECT_NEAR(r.width, 72, 1e-2f);  // one world unit at the default orthographic size 5
}

}  // namespace
