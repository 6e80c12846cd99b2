#pragma once
// Inner margins of a layout, in canvas units.
#include "engine/core/Fields.h"

namespace engine {

struct UIPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& v) {
        SR_FIELD(v, left);
        SR_FIELD(v, right);
        SR_FIELD(v, top);
        SR_FIELD(v, bottom);
    }
};

}  // namespace engine
