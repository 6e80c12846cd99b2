#pragma once
// The interface parts of one object, found in a single pass over its components. The tree
// walks (drawing, ray cast, layouts) run per object per frame, so they compare exact types
// (these classes are final) instead of trying a dynamic_cast per part.
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIText.h"

namespace engine {

struct UINodeParts {
    RectTransform* rect = nullptr;
    UICanvasGroup* group = nullptr;  // only when enabled
    UIRectMask* mask = nullptr;      // only when enabled
    bool isCanvas = false;

    static UINodeParts Of(const GameObject* o) {
        UINodeParts p;
        for (const auto& up : o->components()) {
            Component* c = up.get();
            const std::type_info& t = typeid(*c);
            if (t == typeid(RectTransform))
                p.rect = static_cast<RectTransform*>(c);
            else if (t == typeid(UICanvasGroup))
                p.group = c->enabled() ? static_cast<UICanvasGroup*>(c) : p.group;
            else if (t == typeid(UIRectMask))
                p.mask = c->enabled() ? static_cast<UIRectMask*>(c) : p.mask;
            else if (t == typeid(Canvas))
                p.isCanvas = true;
        }
        return p;
    }
};

// The component as a graphic, or null.
inline UIGraphic* AsGraphic(Component* c) {
    const std::type_info& t = typeid(*c);
    if (t == typeid(UIImage)) return static_cast<UIImage*>(c);
    if (t == typeid(UIText)) return static_cast<UIText*>(c);
    if (t == typeid(Transform) || t == typeid(RectTransform)) return nullptr;
    return dynamic_cast<UIGraphic*>(c);
}

// True for the parts that never handle layout or pointer events (saves a dynamic_cast).
inline bool IsPassivePart(Component* c) {
    const std::type_info& t = typeid(*c);
    return t == typeid(Transform) || t == typeid(RectTransform) || t == typeid(UIImage) ||
           t == typeid(UIText) || t == typeid(UICanvasGroup) || t == typeid(UIRectMask);
}

}  // namespace engine
