/*
 * Checks three things around UI components: copies made with Instantiate refer to their own
 * children, fields read from JSON survive bad values, and SetScreenPosition puts a pivot on a
 * given pixel. The copy and position tests build their trees on a canvas from the UI fixture. The
 * JSON test needs no canvas and works on a bare GameObject with an Engine of its own.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Objects.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

TEST_F(UiFixture, CopiesPointAtTheirOwnParts) {
    Canvas* canvas = MakeCanvas();
    UIImage* pad = MakeImage("Pad", canvas->transform(), {0, 0}, {300, 300}, {300, 300});
    auto* stick = pad->gameObject()->AddComponent<Joystick>();
    stick->handle = MakeRect("Handle", pad->transform(), {0.5f, 0.5f}, {}, {100, 100});
    stick->keys = JoystickKeys::Player2;
    // Sits below the pad, so it is copied along with it. The button's reference has to move to the
    // new Face, just as the stick's moves to the new Handle.
    UIImage* face = MakeImage("Face", pad->transform(), {0.5f, 0.5f}, {}, {10, 10});
    auto* button = pad->gameObject()->AddComponent<UIButton>();
    button->targetGraphic = face;

    GameObject* copy = Instantiate(pad->gameObject(), canvas->transform());
    auto* copiedStick = copy->GetComponent<Joystick>();
    ASSERT_NE(copiedStick, nullptr);
    // A plain member copy would still point at the handle of the original pad, and moving one
    // stick would move the other's knob.
    EXPECT_EQ(copiedStick->handle.get(),
              copy->transform()->Find("Handle")->gameObject()->GetComponent<RectTransform>());
    EXPECT_EQ(copiedStick->keys, JoystickKeys::Player2);
    EXPECT_EQ(copy->GetComponent<UIButton>()->targetGraphic.get(),
              copy->transform()->Find("Face")->gameObject()->GetComponent<UIImage>());
}

TEST(UiData, ComponentsLoadFromJsonAndBadEnumsAreHarmless) {
    // Has to live through the whole test, as the objects and components below are made while it
    // exists.
    Engine engine;
    ASSERT_TRUE(ComponentRegistry::Has("UIWindow"));
    auto* o = GameObject::Create("Label");
    auto* text = o->AddComponent<UIText>();
    nlohmann::json data = {{"text", "LEVEL 1"}, {"fontSize", 48}, {"alignment", 42}, {"bold", true}};
    JsonFieldReader reader(data, "menu.json");
    text->Fields(reader);
    EXPECT_EQ(text->text, "LEVEL 1");
    EXPECT_FLOAT_EQ(text->fontSize, 48);
    // An out-of-range alignment from a data file falls back to a corner instead of wild maths.
    Vector2 p = UIText::AnchorPoint(text->alignment, {0, 0, 100, 50});
    // Alignment 42 names no anchor, yet the point is still a corner of the 100 x 50 rectangle.
    EXPECT_EQ(p, Vector2(0, 50));

    auto* stick = o->AddComponent<Joystick>();
    nlohmann::json bad = {{"keys", 9}};
    JsonFieldReader r2(bad, "match.json");
    stick->Fields(r2);
    // Key set 9 does not exist, so the stick reads no keys and gives a zero direction.
    EXPECT_EQ(stick->DeviceDirection(), Vector2(0, 0));
}

TEST_F(UiFixture, ScreenPositionPlacesThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {0.25f, 0.75f}, {40, -20}, {400, 400});
    // The scale, the anchor and the offset of the parent all have to be undone to find the popup's
    // anchored position; leaving one out would miss the target pixel.
    parent->transform()->setLocalScale({2, 2, 1});
    RectTransform* popup = MakeRect("Popup", parent->transform(), {0, 0}, {7, 7}, {100, 40});
    popup->SetScreenPosition({1000, 500});
    // The local origin of a rectangle is its pivot, so this reads back the point that was placed.
    Vector2 pivotOnScreen = popup->LocalToScreen({0, 0});
    EXPECT_NEAR(pivotOnScreen.x, 1000, 1e-2f);
    EXPECT_NEAR(pivotOnScreen.y, 500, 1e-2f);
}

// With the canvas handed in, an element right on it lands exactly where the walk up the tree puts
// it; deeper down the call falls back to that walk.
TEST_F(UiFixture, ScreenPositionWithTheCanvasAtHandMatchesTheWalk) {
    Canvas* canvas = MakeCanvas();
    canvas->referenceResolution = {1280, 1024};  // a scale that is not 1
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {0.25f, 0.75f}, {40, -20}, {400, 400});
    parent->transform()->setLocalScale({2, 2, 1});
    // The canvas itself takes the direct way and the scaled parent takes the fallback, so both
    // branches are compared with the walk.
    for (Transform* under : {canvas->transform(), parent->transform()}) {
        SCOPED_TRACE(under->gameObject()->name());
        // Both rectangles start with the same anchor, offset and size, so a difference afterwards
        // can only come from the call used.
        RectTransform* walked = MakeRect("Walked", under, {0.2f, 0.9f}, {7, 7}, {100, 40});
        RectTransform* handed = MakeRect("Handed", under, {0.2f, 0.9f}, {7, 7}, {100, 40});
        walked->SetScreenPosition({1000.3f, 500.7f});
        handed->SetScreenPosition({1000.3f, 500.7f}, *canvas);
        EXPECT_EQ(handed->anchoredPosition, walked->anchoredPosition);
        EXPECT_NEAR(handed->LocalToScreen({0, 0}).x, 1000.3f, 1e-2f);
    }
}

}  // namespace
