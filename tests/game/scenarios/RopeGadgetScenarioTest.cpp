// The rope gadget in the sandbox: a click on the ground beside the player's fighter shoots a
// rope there, which latches and pulls the fighter towards it.
#include <algorithm>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputSystem.h"
#include "game/fighter/KeyboardFighterControl.h"
#include "game/weapons/RopeGadget.h"
#include "game/weapons/RopeSetter.h"
#include "game/weapons/SpiderRope.h"

using namespace match_test;

namespace {

class RopeGadgetScenario : public MatchTest {};

TEST_F(RopeGadgetScenario, AClickShootsARopeThatLatchesAndPulls) {
    engine::Engine& e = app->engine();
    // The sandbox is loaded straight by its build index, without the fixture's Enter, and half a
    // second of frames lets the fighter come to rest before its position is read.
    e.LoadSceneNow(engine::SceneManager::BuildIndexOf("Sandbox"));
    e.RunFrames(30, 1.0f / 60);
    auto* setter = engine::FindObjectOfType<RopeSetter>();
    ASSERT_NE(setter, nullptr) << "the sandbox has the gadget";
    ASSERT_EQ(setter->rope.size(), static_cast<size_t>(MyGame::RopeGadget::Ropes));
    auto* player = engine::FindObjectOfType<MyGame::KeyboardFighterControl>();
    ASSERT_NE(player, nullptr);
    engine::Rigidbody2D* body = player->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(setter->rope[0]->origin.get(), body) << "the ropes belong to the player's fighter";

    // A click on the ground a few steps to the fighter's left.
    const engine::Vector2 from = body->position();
    const engine::Vector2 target{from.x - 4, -0.2f};
    // The input system takes screen positions, so the world point is projected through the main
    // camera first; the same point serves for the move, the press and the release.
    const engine::Vector2 screen = engine::Camera::main()->WorldToScreenPoint(target);
    auto* input = e.GetSystem<engine::InputSystem>();
    input->PushMouseMove(screen);
    input->PushMouseButton(engine::MouseButton::Left, true, screen);
    e.RunFrames(1, 1.0f / 60);
    // The press gets a frame of its own before the release is queued; the release is then handled
    // in the first frame of the loop below.
    input->PushMouseButton(engine::MouseButton::Left, false, screen);
    SpiderRope* rope = setter->rope[0].get();
    EXPECT_TRUE(rope->update) << "shot";
    EXPECT_EQ(setter->index, 1) << "the next click takes the next rope";
    bool latched = false;
    // Both results are gathered over the whole second, not read at its end: a rope that has let
    // go, or a fighter that has swung back, still counts.
    float leftmost = from.x;
    for (int i = 0; i < 60; ++i) {
        e.RunFrames(1, 1.0f / 60);
        latched = latched || rope->pull;
        leftmost = std::min(leftmost, body->position().x);
    }
    EXPECT_TRUE(latched) << "it caught the ground";
    EXPECT_LT(leftmost, from.x - 0.3f) << "and pulled the fighter towards it";
}

}  // namespace
