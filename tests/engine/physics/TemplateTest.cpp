/*
 * Loads a two-object pendulum template from JSON and checks that its copies are independent. The
 * root holds a static body, and its child Bob hangs from it by a hinge. The test first looks at
 * the references and values in two copies, then runs the simulation to see that the hinges and
 * their limits hold.
 */
#include "PhysicsFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {

using PhysicsTemplates = PhysicsTest;

TEST_F(PhysicsTemplates, JsonTemplateOfAJointedPairLoadsAndEachCopyIsWiredToItself) {
    auto j = nlohmann::json::parse(R"({
        "name": "Pendulum",
        "components": [ { "type": "Rigidbody2D", "bodyType": 2 } ],
        "children": [ {
            "name": "Bob", "position": [1, 0, 0],
            "components": [
                { "type": "Rigidbody2D", "mass": 3, "angularDrag": 0.5 },
                { "type": "CircleCollider2D", "radius": 0.25, "friction": 0.1 },
                { "type": "HingeJoint2D", "connectedBody": ".#Rigidbody2D", "anchor": [-1, 0],
                  "useLimits": true, "limits": { "min": -45, "max": 10 } }
            ]
        } ]
    })");
    GameObject* tmpl = Templates::LoadJson(j, "pendulum.json");
    ASSERT_NE(tmpl, nullptr);
    auto* tb = tmpl->transform()->Find("Bob")->gameObject()->GetComponent<Rigidbody2D>();
    EXPECT_EQ(tb->body(), nullptr);  // a template never simulates

    GameObject* a = Instantiate(tmpl, Vector3{0, 10, 0}, 0);
    GameObject* b = Instantiate(tmpl, Vector3{10, 10, 0}, 0);
    for (GameObject* copy : {a, b}) {
        GameObject* bob = copy->transform()->Find("Bob")->gameObject();
        auto* hinge = bob->GetComponent<HingeJoint2D>();
        // The path ".#Rigidbody2D" must lead to the root body of this copy, not to that of the
        // template or of the other copy.
        EXPECT_EQ(hinge->connectedBody(), copy->GetComponent<Rigidbody2D>());
        EXPECT_TRUE(hinge->isConnected());
        EXPECT_FLOAT_EQ(bob->GetComponent<Rigidbody2D>()->mass(), 3);
        EXPECT_FLOAT_EQ(bob->GetComponent<CircleCollider2D>()->friction(), 0.1f);
        EXPECT_FLOAT_EQ(hinge->limits().min, -45);
    }
    // Bob starts 1 to the right of the pivot, which the anchor (-1, 0) places on the root. Gravity
    // turns it clockwise, a negative angle, and without the limit it would swing on towards -90.
    Frames(120);
    for (GameObject* copy : {a, b}) {
        auto* hinge = copy->transform()->Find("Bob")->gameObject()->GetComponent<HingeJoint2D>();
        EXPECT_NEAR(hinge->jointAngle(), -45, 2.5f);           // swung down against its limit
        EXPECT_FLOAT_EQ(copy->transform()->position().y, 10);  // the static root stays
    }
}

}  // namespace
