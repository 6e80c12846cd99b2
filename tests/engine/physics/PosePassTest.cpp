// The poses the physics world writes to transforms before and after each step and when it draws
// between steps: checked against the transform hierarchy's own composition, and against poses
// recorded from an earlier, plainer implementation of the same pass (bit for bit, so that a
// faster pass changes no game).
#include <cstdint>
#include <cstring>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;

namespace {

class PosePass : public physics_test::PhysicsTest {
  protected:
    // A rotated, unevenly scaled holder (no body) with a hinged chain of three interpolated
    // bodies, a plain body held by the middle one, an interpolated body under that plain one,
    // and a drawn part without a body on the last link.
    PosePass() {
        holder = Object("holder", {1, 2}, 20);
        holder->transform()->setLocalScale({1.5f, 0.8f, 1});
        Transform* parent = holder->transform();
        for (int i = 0; i < 3; ++i) {
            GameObject* link =
                Object("link" + std::to_string(i), {1.0f + 1.2f * float(i), 2.5f}, 10.0f * float(i), parent);
            auto* rb = link->AddComponent<Rigidbody2D>();
            rb->setInterpolation(RigidbodyInterpolation2D::Interpolate);
            link->AddComponent<BoxCollider2D>()->setSize({1.0f, 0.3f});
            if (i > 0) {
                auto* hinge = link->AddComponent<HingeJoint2D>();
                hinge->setConnectedBody(parent->gameObject()->GetComponent<Rigidbody2D>());
                hinge->setAnchor({-0.5f, 0});
            } else {
                rb->setAngularVelocity(90);
            }
            parent = link->transform();
            links.push_back(link);
        }
        GameObject* held = Object("held", {2.4f, 3.0f}, -15, links[1]->transform());
        held->AddComponent<Rigidbody2D>()->setGravityScale(0.3f);
        held->AddComponent<CircleCollider2D>()->setRadius(0.2f);
        GameObject* tip = Object("tip", {2.6f, 3.2f}, 5, held->transform());
        tip->AddComponent<Rigidbody2D>()->setInterpolation(RigidbodyInterpolation2D::Interpolate);
        tip->AddComponent<CircleCollider2D>()->setRadius(0.1f);
        drawn = Object("drawn", {4.0f, 3.0f}, 30, links[2]->transform());
        Ground("floor", -20, 20, -3);
        all = {holder->transform(), links[0]->transform(), links[1]->transform(), links[2]->transform(),
               held->transform(),   tip->transform(),      drawn->transform()};
    }

    // Frames of 1/60 s and of 1/90 s, so that some draw right on a step and some between.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(i % 3 == 2 ? 1.0f / 90.0f : 1.0f / 60.0f);
    }

    uint64_t Digest() const {
        uint64_t h = 0xcbf29ce484222325ull;
        auto add = [&h](float f) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 0x100000001b3ull;
        };
        for (const Transform* t : all) {
            const Affine2D& m = t->localToWorld();
            for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, t->rotation(), t->localPosition().x,
                            t->localPosition().y, t->localRotation()})
                add(f);
        }
        return h;
    }

    GameObject* holder = nullptr;
    GameObject* drawn = nullptr;
    std::vector<GameObject*> links;
    std::vector<Transform*> all;
};

// Each transform's cached world matrix is what its local pose under its parent's gives, and an
// interpolated body is drawn between its last two steps.
TEST_F(PosePass, WorldMatricesAgreeWithTheLocalPosesUnderTheirParents) {
    for (int round = 0; round < 12; ++round) {
        Play(5);
        for (const Transform* t : all) {
            Affine2D local = Affine2D::TRS({t->localPosition().x, t->localPosition().y}, t->localRotation(),
                                           {t->localScale().x, t->localScale().y});
            Affine2D expected = t->parent() ? t->parent()->localToWorld() * local : local;
            const Affine2D& got = t->localToWorld();
            const float* e = &expected.a;
            const float* g = &got.a;
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(g[k], e[k], 2e-4f)
                    << t->gameObject()->name() << " matrix entry " << k << " round " << round;
            float expectedRotation =
                t->parent() ? t->parent()->rotation() + t->localRotation() : t->localRotation();
            EXPECT_NEAR(t->rotation(), expectedRotation, 1e-3f) << t->gameObject()->name();
        }
        const Rigidbody2D* rb = links[0]->GetComponent<Rigidbody2D>();
        const Vector3 drawnAt = links[0]->transform()->position();
        EXPECT_LE(Vector2(drawnAt.x - rb->position().x, drawnAt.y - rb->position().y).magnitude(), 0.5f);
    }
}

// Recorded from the pass as it was before it was made cheaper.
TEST_F(PosePass, PosesAreTheRecordedOnesBitForBit) {
    std::vector<uint64_t> digests;
    for (int round = 0; round < 6; ++round) {
        Play(10);
        digests.push_back(Digest());
    }
    const std::vector<uint64_t> recorded = {0x501fdda29890f09full, 0x82c71d0a6c3cf6fbull,
                                            0x7211dd68cc462b8dull, 0xd673d0e6b25f4e70ull,
                                            0xde3ee1d849c594e7ull, 0xad7f5302e6b86658ull};
    EXPECT_EQ(digests, recorded);
}

}  // namespace
