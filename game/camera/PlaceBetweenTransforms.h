#pragma once
// Keeps its object at the average position of a list of transforms; the follow camera aims at
// it when two people share the screen. Entries that were destroyed are left out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class PlaceBetweenTransforms : public engine::Component {
  public:
    SR_COMPONENT(PlaceBetweenTransforms)

    std::vector<engine::Ref<engine::Transform>> transforms;
    int tCount = 1;  // entries averaged in the last frame

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};
