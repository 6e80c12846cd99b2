#include "RecordingBackend.h"
#include "UiFixture.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UIRaycaster.h"

using namespace engine;
using ui_test::RecordingBackend;
using ui_test::UiFixture;

namespace {

// A health bar over a fighter: a world canvas 200 x 40 units, pivot at its bottom centre,
// scaled 0.01 so it is 2 x 0.4 world units, at world (2, 1). The camera looks at the origin
// with orthographic size 5 on 1280 x 720: 72 pixels per world unit.
class WorldCanvas : public UiFixture {
  protected:
    Camera2D camera;
    Canvas* canvas = [this] {
        Canvas* c = MakeCanvas("Bar");
        c->mode = CanvasMode::World;
        auto* rt = c->gameObject()->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 40};
        rt->pivot = {0.5f, 0};
        c->transform()->setPosition({2, 1, 0});
        c->transform()->setLocalScale({0.01f, 0.01f, 1});
        return c;
    }();
    UIImage* fill = [this] {
        UIImage* img = MakeImage("Fill", canvas->transform(), {0, 0}, {}, {});
        img->GetComponent<RectTransform>()->Stretch();
        return img;
    }();

    WorldCanvas() {
        camera.viewSize = {1280, 720};
        camera.orthographicSize = 5;
        Canvas::SetWorldCamera(camera);
    }
};

TEST_F(WorldCanvas, ElementsFollowTheObjectThroughTheCamera) {
    Rect r = fill->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 784 - 72, 1e-2f);
    EXPECT_NEAR(r.y, 288 - 28.8f, 1e-2f);
    EXPECT_NEAR(r.width, 144, 1e-2f);
    EXPECT_NEAR(r.height, 28.8f, 1e-2f);
    EXPECT_EQ(UIRaycaster::RaycastTop({784, 280}).graphic, fill);

    camera.position = {2, 1};  // the camera follows the fighter: the bar moves to the centre
    Canvas::SetWorldCamera(camera);
    EXPECT_EQ(UIRaycaster::RaycastTop({640, 350}).graphic, fill);
    EXPECT_EQ(UIRaycaster::RaycastTop({784, 280}).graphic, nullptr);
}

TEST_F(WorldCanvas, DrawsWithTheWorldScale) {
    RecordingBackend rec;
    fill->fillAmount = 0.5f;
    rec.BeginFrame(Color::black());
    ui->DrawCanvases(rec);
    EXPECT_NEAR(Shapes::TriangleArea(rec.triangles), 144 * 28.8f / 2, 0.1f);
    for (const Vertex& v : rec.triangles.vertices) EXPECT_LE(v.position.x, 784 + 1e-3f);
}

}  // namespace
