#include "Box2DStepTimer.h"

#include <algorithm>

Box2DStepTimer::Box2DStepTimer(Clock clock) : clock_(clock) {
    // The least of many back-to-back readings: what one reading adds.
    double best = 1e9;
    for (int i = 0; i < 2000; ++i) {
        const double a = clock_();
        const double b = clock_();
        best = std::min(best, b - a);
    }
    readCost_ = best;
    engine::PhysicsWorld::SetStepObserver(this);
}

Box2DStepTimer::~Box2DStepTimer() {
    engine::PhysicsWorld::SetStepObserver(nullptr);
}
