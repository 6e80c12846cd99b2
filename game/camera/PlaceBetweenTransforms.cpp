#include "game/camera/PlaceBetweenTransforms.h"
#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(::PlaceBetweenTransforms);

void PlaceBetweenTransforms::Update() {
    if (transforms.empty()) return;
    engine::Vector3 sum;
    int count = 0;
    for (const auto& t : transforms) {
        if (!t) continue;
        sum += t->position();
        ++count;
    }
    // With every entry gone the sum is zero, so the object goes to the origin.
    tCount = count > 0 ? count : 1;
    transform()->setPosition(sum / static_cast<float>(tCount));
}

void PlaceBetweenTransforms::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, transforms);
    SR_FIELD(v, tCount);
}
