// A bare Box2D world holding copies of the bodies, fixtures, mass data and joints of one of
// our physics worlds. The benchmarks step it next to ours for information only: without our
// controllers its fighters collapse and sleep, so it is not the same work. Our layer is priced
// against Box2D's own step inside our world (Box2DStepTimer).
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class PhysicsWorld;
}
namespace MyGame {
class Stickman;
}

class Box2DTwin {
  public:
    // What to copy and how; the defaults make the closest twin. The benchmarks differ in the
    // scene they copy, so each picks what makes its twin match its own world.
    struct Options {
        enum class Sleep { WorldDefault, Never, AsSource };
        // Copy in creation order (Box2D lists are newest first), so both solve in the same
        // order; the ground body is then copied like any other and paired too. Otherwise our
        // ground body becomes an empty static body of the copy's own, left out of the pairs.
        bool creationOrder = false;
        Sleep sleep = Sleep::AsSource;
        bool bodySleep = false;  // each body's own allowSleep
        bool bodyFlags = true;   // bullet, fixed rotation, enabled
        bool filters = true;     // collision filter data of every fixture
        // Our layer matrix as each fixture's category and mask bits (layers 0..15), so the copy
        // collides what our contact filter lets collide.
        bool layerFilters = true;
        bool jointDetail = true;  // hinge motors, weld softness, distance joints
        bool syncAwake = true;    // Sync() also copies whether each body is awake
    };
    using BodyPairs = std::vector<std::pair<b2Body*, b2Body*>>;

    Box2DTwin(engine::PhysicsWorld& src, const Options& options);

    b2World& world() { return *world_; }
    // Each body of ours with its copy.
    const BodyPairs& pairs() const { return pairs_; }

    // Keeps each fighter's own parts (and its weapon) apart the way Box2D does it natively: one
    // negative group per fighter on the copies (our world gets the same from its layer matrix
    // and ignore pairs).
    void GroupFighters(const std::vector<MyGame::Stickman*>& fighters);
    // The copies take our bodies' poses and velocities, so both worlds step the same scene.
    void Sync();
    // Largest distance in metres between a body of ours and its copy.
    float Drift() const;

  private:
    std::unique_ptr<b2World> world_;
    BodyPairs pairs_;
    Options options_;
};
