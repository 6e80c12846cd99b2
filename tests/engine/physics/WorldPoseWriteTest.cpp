// A body writes its pose to its transform in world terms, and the transform works out the local
// position only when it is asked for. These cases change the hierarchy right after such a write,
// before anything has asked: the local pose must still be the one under the parent of the write.
#include <functional>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class WorldPoseWrite : public physics_test::PhysicsTest {
  protected:
    // A turned, unevenly scaled holder without a body; under it a moving kinematic body, under that
    // a spinning dynamic one with a drawn part, both interpolated.
    WorldPoseWrite() {
        holder = Object("holder", {1, 2}, 25);
        holder->transform()->setLocalScale({1.4f, 0.7f, 1});
        GameObject* p = Object("parent", {2, 3}, 10, holder->transform());
        parentBody = p->AddComponent<Rigidbody2D>();
        parentBody->setBodyType(RigidbodyType2D::Kinematic);
        parentBody->setInterpolation(RigidbodyInterpolation2D::Interpolate);
        parentBody->setVelocity({0.8f, 0.3f});
        parentBody->setAngularVelocity(40);
        GameObject* c = Object("child", {3, 3.5f}, -20, p->transform());
        c->transform()->setLocalScale({0.9f, 1.2f, 1});
        childBody = c->AddComponent<Rigidbody2D>();
        childBody->setGravityScale(0);
        childBody->setInterpolation(RigidbodyInterpolation2D::Interpolate);
        childBody->setAngularVelocity(-70);
        childBody->setVelocity({-0.4f, 0.2f});
        drawn = Object("drawn", {3.5f, 3.2f}, 15, c->transform());
        parent = p->transform();
        child = c->transform();
    }

    // Frames of 1/60 s and 1/90 s, so that some draw between two steps.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(i % 2 ? 1.0f / 90.0f : 1.0f / 60.0f);
    }

    // The local pose of `t` under its parent as the matrices stand now, without asking `t` for it.
    static Vector2 LocalFromMatrices(const Transform* t) {
        const Affine2D& w = t->localToWorld();
        return t->parent()->localToWorld().Inverse().Point({w.tx, w.ty});
    }

    // The world matrix is asked for first: it must come from the local pose under the parent of
    // the write, whether or not anything asked for that pose before.
    static void ExpectUnderParent(const Transform* t, Vector2 local, const char* what) {
        const Affine2D got = t->localToWorld();
        const Affine2D expected =
            t->parent()->localToWorld() *
            Affine2D::TRS(local, t->localRotation(), {t->localScale().x, t->localScale().y});
        const float* e = &expected.a;
        const float* g = &got.a;
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(g[k], e[k], 1e-4f) << what << ", matrix entry " << k;
        EXPECT_FLOAT_EQ(t->localPosition().x, local.x) << what;
        EXPECT_FLOAT_EQ(t->localPosition().y, local.y) << what;
    }

    GameObject* holder = nullptr;
    GameObject* drawn = nullptr;
    Rigidbody2D* parentBody = nullptr;
    Rigidbody2D* childBody = nullptr;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

// The parent moves by code, by a rescale or by the holder right after the child's pose was
// written: the child keeps its local pose and follows.
TEST_F(WorldPoseWrite, TheChildFollowsAParentMovedAfterItsWrite) {
    const std::pair<const char*, std::function<void(Transform * parent, Transform * holder)>> moves[] = {
        {"parent moved",
         [](Transform* parent, Transform*) {
             parent->setPosition({-1, 4, 0});
         }},
        {"parent turned", [](Transform* parent, Transform*) { parent->setRotation(75); }},
        {"parent rescaled",
         [](Transform* parent, Transform*) {
             parent->setLocalScale({0.5f, 2, 1});
         }},
        {"holder moved",
         [](Transform*, Transform* holder) {
             holder->Translate({3, -2, 0});
         }},
        {"holder turned", [](Transform*, Transform* holder) { holder->Rotate(-40); }},
    };
    for (const auto& [what, move] : moves) {
        Play(7);
        const Vector2 local = LocalFromMatrices(child);
        const Vector3 drawnAt = drawn->transform()->localPosition();  // set by code, never written
        const Vector2 drawnLocal = {drawnAt.x, drawnAt.y};
        move(parent, holder->transform());
        ExpectUnderParent(child, local, what);
        ExpectUnderParent(drawn->transform(), drawnLocal, what);
    }
}

// Reading the local pose after the pass gives the one under the parent, and setting one part of
// the local pose keeps the rest.
TEST_F(WorldPoseWrite, LocalValuesReadAndSetAfterAWrite) {
    Play(5);
    Vector2 local = LocalFromMatrices(child);
    ExpectUnderParent(child, local, "read");
    EXPECT_NEAR(child->localRotation(), child->rotation() - parent->rotation(), 1e-3f);

    Play(5);
    local = LocalFromMatrices(child);
    child->setLocalScale({2, 0.5f, 1});
    ExpectUnderParent(child, local, "rescaled");

    Play(5);
    local = LocalFromMatrices(child);
    child->setLocalRotation(33);
    ExpectUnderParent(child, local, "turned");
    EXPECT_FLOAT_EQ(child->localRotation(), 33);

    Play(5);
    child->setLocalPosition({0.5f, -0.25f, 0});
    ExpectUnderParent(child, {0.5f, -0.25f}, "placed");
}

// Reparenting right after a write: keeping the world pose, or keeping the local one (the local
// pose under the old parent, carried to the new one).
TEST_F(WorldPoseWrite, ReparentingAfterAWrite) {
    GameObject* other = Object("other", {-3, 1}, -50);
    other->transform()->setLocalScale({1.3f, 1.3f, 1});

    Play(6);
    const Vector3 world = child->position();
    const float worldRotation = child->rotation();
    child->SetParent(other->transform(), true);
    EXPECT_NEAR(child->position().x, world.x, 1e-4f);
    EXPECT_NEAR(child->position().y, world.y, 1e-4f);
    EXPECT_NEAR(child->rotation(), worldRotation, 1e-3f);
    ExpectUnderParent(child, LocalFromMatrices(child), "world kept");

    child->SetParent(parent, true);
    Play(6);
    const Vector2 local = LocalFromMatrices(child);
    const float localRotation = child->localRotation();
    child->SetParent(other->transform(), false);
    ExpectUnderParent(child, local, "local kept");
    EXPECT_FLOAT_EQ(child->localRotation(), localRotation);

    child->SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(child->position().x, local.x);
    EXPECT_FLOAT_EQ(child->position().y, local.y);
}

// A copy of an object just written by its body starts at the original's local pose, and a body
// destroyed right after a write leaves its parent's other children as they were.
TEST_F(WorldPoseWrite, CopiesAndDestroysAfterAWrite) {
    Play(6);
    const Vector2 local = LocalFromMatrices(child);
    GameObject* copy = Instantiate(child->gameObject(), parent);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, local.x);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().y, local.y);
    EXPECT_FLOAT_EQ(copy->transform()->localRotation(), child->localRotation());

    Play(6);
    Destroy(child->gameObject());
    Play(1);
    EXPECT_EQ(parent->childCount(), 1);
    // The copy is interpolated like the original: its pose keeps coming from its own body.
    const Vector3 drawnAt = copy->transform()->position();
    const Vector2 simulated = copy->GetComponent<Rigidbody2D>()->position();
    EXPECT_LE(Vector2(drawnAt.x - simulated.x, drawnAt.y - simulated.y).magnitude(), 0.1f);
}

// Parts under a body, read between frames or added under it mid-play, follow each write: a part
// that was brought up to date is marked again by the next write of its body.
TEST_F(WorldPoseWrite, PartsUnderABodyFollowEachWrite) {
    GameObject* late = nullptr;
    for (int frame = 0; frame < 30; ++frame) {
        Play(1);
        if (frame == 10) {
            late = Object("late", {0, 0}, 0);
            late->transform()->SetParent(child, false);
            late->transform()->setLocalPosition({0.3f, -0.6f, 0});
        }
        for (Transform* part : {drawn->transform(), late ? late->transform() : nullptr}) {
            if (!part) continue;
            const Vector3 local = part->localPosition();
            const Affine2D expected =
                child->localToWorld() * Affine2D::TRS({local.x, local.y}, part->localRotation(), {1, 1});
            EXPECT_NEAR(part->localToWorld().tx, expected.tx, 1e-4f) << part->gameObject()->name() << frame;
            EXPECT_NEAR(part->localToWorld().ty, expected.ty, 1e-4f) << part->gameObject()->name() << frame;
            EXPECT_NEAR(part->rotation(), child->rotation() + part->localRotation(), 1e-3f);
        }
    }
}

// A body whose parent body is written first in the same pass gets its parts marked by its own
// write. Under the child: a part without a body, a resting body under that part and a part under
// the resting body (its pose never changes, so only the mark makes the pass write it). The
// child is also moved by code once: the pass leaves it alone, and its parts follow the code.
TEST_F(WorldPoseWrite, PartsUnderABodyWrittenAfterItsParentFollowIt) {
    GameObject* mid = Object("mid", {3.2f, 3.0f}, 30, child);
    GameObject* tip = Object("tip", {3.6f, 3.4f}, -10, mid->transform());
    auto* tipBody = tip->AddComponent<Rigidbody2D>();
    tipBody->setGravityScale(0);
    tipBody->setInterpolation(RigidbodyInterpolation2D::Interpolate);
    GameObject* tipPart = Object("tipPart", {3.8f, 3.1f}, 5, tip->transform());
    auto expectUnder = [](const Transform* part, int frame) {
        const Transform* up = part->parent();
        const Vector3 local = part->localPosition();
        const Affine2D expected =
            up->localToWorld() * Affine2D::TRS({local.x, local.y}, part->localRotation(),
                                               {part->localScale().x, part->localScale().y});
        EXPECT_NEAR(part->localToWorld().tx, expected.tx, 1e-4f) << part->gameObject()->name() << frame;
        EXPECT_NEAR(part->localToWorld().ty, expected.ty, 1e-4f) << part->gameObject()->name() << frame;
        EXPECT_NEAR(part->rotation(), up->rotation() + part->localRotation(), 1e-3f);
    };
    for (int frame = 0; frame < 30; ++frame) {
        Play(1);
        if (frame == 12) child->setPosition({2.5f, 4.0f, 0});
        if (frame % 3 == 0) continue;  // some frames nobody looks at the parts
        for (const Transform* part : {drawn->transform(), mid->transform(), tipPart->transform()})
            expectUnder(part, frame);
        // The resting body stays where its body is.
        const Vector2 at = tipBody->position();
        EXPECT_NEAR(tip->transform()->position().x, at.x, 1e-4f) << frame;
        EXPECT_NEAR(tip->transform()->position().y, at.y, 1e-4f) << frame;
    }
}

}  // namespace
