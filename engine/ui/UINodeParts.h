#pragma once
// The interface parts of one object, found in a single pass over its components. The tree
// walks (drawing, ray cast) run per object per frame, so they compare exact types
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

// Exact type test by type_info address. std::type_info's == falls back to comparing the type
// names (a strcmp per failed test); one statically linked program has one type_info object
// per class, so the address alone decides.
template <class T>
inline bool IsExactly(const std::type_info& t) {
    return &t == &typeid(T);
}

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
            if (IsExactly<RectTransform>(t))
                p.rect = static_cast<RectTransform*>(c);
            else if (IsExactly<UICanvasGroup>(t))
                p.group = c->enabled() ? static_cast<UICanvasGroup*>(c) : p.group;
            else if (IsExactly<UIRectMask>(t))
                p.mask = c->enabled() ? static_cast<UIRectMask*>(c) : p.mask;
            else if (IsExactly<Canvas>(t))
                p.isCanvas = true;
        }
        return p;
    }
};

// The component as a graphic, or null.
inline UIGraphic* AsGraphic(Component* c) {
    const std::type_info& t = typeid(*c);
    if (IsExactly<UIImage>(t)) return static_cast<UIImage*>(c);
    if (IsExactly<UIText>(t)) return static_cast<UIText*>(c);
    if (IsExactly<Transform>(t) || IsExactly<RectTransform>(t)) return nullptr;
    return dynamic_cast<UIGraphic*>(c);
}

// True for the parts that never handle layout or pointer events (saves a dynamic_cast).
inline bool IsPassivePart(Component* c) {
    const std::type_info& t = typeid(*c);
    return IsExactly<Transform>(t) || IsExactly<RectTransform>(t) || IsExactly<UIImage>(t) ||
           IsExactly<UIText>(t) || IsExactly<UICanvasGroup>(t) || IsExactly<UIRectMask>(t);
}

}  // namespace engine
