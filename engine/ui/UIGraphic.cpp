/*
 * Visits the saved fields that graphics share; UIImage and UIObjectView call it first.
 */
#include "engine/ui/UIGraphic.h"

namespace engine {

void UIGraphic::Fields(FieldVisitor& v) {
    SR_FIELD(v, color);
    SR_FIELD(v, raycastTarget);
}

}  // namespace engine
