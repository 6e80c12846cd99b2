#pragma once
// Times Box2D's own step inside our world (our bodies, contacts, contact filter and listener)
// while it is installed, with the clock the benchmark times its whole frame with: our frame
// over this is the price of our layer. The clock's own cost is measured at start and taken
// off, since only our frame pays for the two readings.
#include "engine/physics/PhysicsWorld.h"

class Box2DStepTimer final : public engine::PhysicsWorld::StepObserver {
  public:
    using Clock = double (*)();  // microseconds
    explicit Box2DStepTimer(Clock clock);
    ~Box2DStepTimer() override;
    Box2DStepTimer(const Box2DStepTimer&) = delete;
    Box2DStepTimer& operator=(const Box2DStepTimer&) = delete;

    void BeforeBox2DStep() override { start_ = clock_(); }
    void AfterBox2DStep() override {
        total_ += clock_() - start_ - readCost_;
        ++steps_;
    }
    // Box2D's time since the last Take; and what the readings added to the frames' own time.
    double Take() {
        const double t = total_;
        total_ = 0;
        return t;
    }
    double TakeReadCost() {
        const double c = 2 * readCost_ * steps_;
        steps_ = 0;
        return c;
    }

  private:
    Clock clock_;
    double readCost_ = 0;
    double start_ = 0;
    double total_ = 0;
    long steps_ = 0;
};
