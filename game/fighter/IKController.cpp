/*
 * Applies a one-frame override to a limb's target: overrideAnim stores it, solves meanwhile move
 * the target there, and LateUpdate applies position and pull before dropping it.
 */
#include "game/fighter/IKController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/fighter/Hinge2DIkSolver.h"

SR_REGISTER_COMPONENT(::IKController);

void IKController::Init(Hinge2DIkSolver* s) {
    if (set) return;
    set = true;
    solver_ = s;  // the solver calls OnSolve on each solve while both exist
}

void IKController::overrideAnim(engine::Vector3 newPos, float newForce) {
    position = newPos;
    force = newForce;
    overridep = true;
}

void IKController::OnSolve() {
    if (overridep) transform()->setPosition(position);
}

void IKController::LateUpdate() {
    if (!overridep) return;
    transform()->setPosition(position);
    if (auto* s = solver_.get()) {
        // Neither value is put back afterwards: the solver keeps this force and stays active until
        // something else changes them.
        s->SetForce = force;
        s->active = true;
    }
    overridep = false;
}

void IKController::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, set);
    SR_FIELD(v, force);
    SR_FIELD(v, position);
    SR_FIELD(v, overridep);
}
