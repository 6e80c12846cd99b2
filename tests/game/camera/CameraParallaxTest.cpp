/*
 * Checks a three-camera parallax rig inside a running engine. The test hangs a far and a near
 * camera under the main one, calls InitCameras to line them up, then ticks so that CameraParallax
 * hands the main camera's size and distance to the layers. Wiring the three cameras has to come
 * before InitCameras.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraParallax.h"

namespace {

TEST(CameraParallax, KeepsTheLayerCamerasOnTheMainCamerasView) {
    engine::Engine engine;
    auto* mainObject = engine::GameObject::Create("Main Camera");
    mainObject->transform()->setPosition({3, 2, -12});
    auto* main = mainObject->AddComponent<engine::Camera>();
    main->orthographicSize = 7;
    auto* far = engine::GameObject::Create("Far", mainObject->transform())->AddComponent<engine::Camera>();
    auto* near = engine::GameObject::Create("Near", mainObject->transform())->AddComponent<engine::Camera>();
    // The children start out displaced, turned and scaled, so the checks after InitCameras prove
    // that it resets them.
    far->transform()->setLocalPosition({1, 1, 1});
    far->transform()->setLocalRotation(30);
    near->transform()->setLocalScale({2, 2, 2});

    auto* parallax = mainObject->AddComponent<CameraParallax>();
    parallax->mainCamera = main;
    parallax->farCamera = far;
    parallax->nearCamera = near;
    parallax->InitCameras();
    EXPECT_EQ(far->depth, -6);
    EXPECT_EQ(main->depth, 0);
    EXPECT_EQ(near->depth, 3);
    EXPECT_EQ(far->transform()->position(), engine::Vector3(3, 2, -12));
    EXPECT_EQ(far->transform()->rotation(), 0);
    EXPECT_EQ(near->transform()->localScale(), engine::Vector3(1, 1, 1));

    engine.Tick(1.0f / 60);
    // Layers shrink as seen from 12 units in front of the play plane; the play plane itself is
    // drawn at the orthographic size by all three.
    for (engine::Camera* c : {main, far, near}) {
        EXPECT_EQ(c->parallaxDistance, 12);
        EXPECT_EQ(c->orthographicSize, 7);
        // The camera is at z -12, so a layer 12 units behind the play plane is 24 away: 12 / 24 =
        // 0.5.
        EXPECT_FLOAT_EQ(c->Projection().ParallaxScale(12), 0.5f);
    }

    main->orthographicSize = 9;
    parallax->nearCamera = nullptr;  // incomplete set-up: left alone
    engine.Tick(1.0f / 60);
    // The main size is 9 by now.
    EXPECT_EQ(far->orthographicSize, 7);
}

}  // namespace
