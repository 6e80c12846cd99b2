/*
 * Follows one component through a shrinking list of targets, one tick per update: empty list, two
 * entries, one entry, then entries that no longer exist.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/camera/PlaceBetweenTransforms.h"

using engine::Vector3;

namespace {

TEST(PlaceBetweenTransforms, StaysAtTheAverageOfTheEntriesThatStillExist) {
    engine::Engine engine;
    auto* between = engine::GameObject::Create("Between")->AddComponent<PlaceBetweenTransforms>();
    between->transform()->setPosition({5, 5, 0});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(between->transform()->position(), Vector3(5, 5, 0)) << "an empty list moves nothing";

    auto* a = engine::GameObject::Create("P1");
    auto* b = engine::GameObject::Create("P2");
    a->transform()->setPosition({-4, 2, 0});
    b->transform()->setPosition({10, 6, 0});
    between->transforms = {a->transform(), b->transform()};
    engine.Tick(1.0f / 60);
    // Averaged per axis: (-4 + 10) / 2 = 3 and (2 + 6) / 2 = 4.
    EXPECT_EQ(between->transform()->position(), Vector3(3, 4, 0));
    EXPECT_EQ(between->tCount, 2);

    engine::Destroy(a);
    engine.Tick(1.0f / 60);  // gone at the end of this frame
    engine.Tick(1.0f / 60);
    EXPECT_EQ(between->transform()->position(), Vector3(10, 6, 0)) << "follows the one left";
    EXPECT_EQ(between->tCount, 1);

    engine::Destroy(b);
    engine.RunFrames(2, 1.0f / 60);
    // Unlike an empty list, a list whose entries are all gone sends the object to the origin, and
    // tCount reads 1 rather than 0.
    EXPECT_EQ(between->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(between->tCount, 1);
}

}  // namespace
