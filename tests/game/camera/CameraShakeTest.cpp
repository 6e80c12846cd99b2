/*
 * Exercises the camera shake through the weapon fixture's frame loop. Each test attaches the
 * component, triggers Shake and steps frames, then compares the camera's local position with the
 * centre kept in originalPos. Together they pin how far the view strays, when it comes back and
 * what the shake leaves untouched.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/camera/CameraShake.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using Utilities::CameraShake;

TEST_F(WeaponTest, CameraShakeMovesAroundItsOriginAndReturnsExactlyThere) {
    GameObject* rig = GameObject::Create("Rig");
    // The parent is off the origin, so a shake that mixed up local and world positions would miss
    // the centre.
    rig->transform()->setPosition({4, 1, 0});
    GameObject* cam = GameObject::Create("Camera", rig->transform());
    const engine::Vector3 origin{0.5f, 2, -10};
    cam->transform()->setLocalPosition(origin);
    auto* shake = cam->AddComponent<CameraShake>();
    shake->shakeEffectDuration = 0.5f;
    shake->shakeAmount = 0.7f;

    shake->Shake();
    float farthest = 0;
    bool moved = false;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        const float d = engine::Vector3::Distance(cam->transform()->localPosition(), origin);
        farthest = std::max(farthest, d);
        moved = moved || d > 0;
        if (i == 10) shake->Shake();  // a second blast mid-shake keeps the same centre
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shake->isShaking);
    // The offset is bounded by shakeAmount; the small extra only absorbs float rounding.
    EXPECT_LE(farthest, shake->shakeAmount + 1e-4f);

    Seconds(1);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(cam->transform()->localPosition(), origin);
    EXPECT_FLOAT_EQ(shake->curShakeDuration, 0);
}

TEST_F(WeaponTest, CameraShakeRunsDownFasterWithALargerDecreaseFactor) {
    GameObject* cam = GameObject::Create("Camera");
    auto* shake = cam->AddComponent<CameraShake>();
    shake->shakeEffectDuration = 1;
    shake->decreaseFactor = 4;
    Frames(1);
    shake->Shake();
    Seconds(0.3f);
    EXPECT_FALSE(shake->isShaking) << "1 s at factor 4 lasts a quarter second";
    EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(WeaponTest, CameraShakeDrawsNothingFromTheSharedGeneratorAndLetsAFollowSteerUnshaken) {
    GameObject* cam = GameObject::Create("Camera");
    auto* shake = cam->AddComponent<CameraShake>();
    Frames(1);
    engine::Random::InitState(5);
    const float expected = engine::Random::value();
    // Seeding again with 5 makes the next draw equal to expected, unless the ten shaken frames
    // take a value from the generator first.
    engine::Random::InitState(5);
    shake->Shake();
    Frames(10);
    EXPECT_TRUE(shake->isShaking);
    EXPECT_EQ(engine::Random::value(), expected) << "a shake must not change the match";

    // Something that moves the camera each frame (a follow) sees the unshaken position.
    cam->transform()->setLocalPosition({0, 0, 0});
    Frames(1);
    shake->Shake();
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // The offset must be kept out of originalPos: if a shaken position were taken as the new
        // centre, the camera would drift further each frame.
        EXPECT_EQ(shake->originalPos, engine::Vector3(0, 0, 0)) << "the centre stays put while shaking";
        EXPECT_NE(cam->transform()->localPosition(), shake->originalPos) << "but the view is shaken";
    }
}

}  // namespace
}  // namespace weapons_test
