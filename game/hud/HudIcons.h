#pragma once
// Icons of the match interface built from interface shapes (circles, rounded and turned boxes),
// so the game needs no image files. Each fills a square of `size` canvas units centred in
// `parent`; the returned parts are the shapes that carry the icon's colour.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIImage.h"

namespace MyGame::UI {

class HudIcons {
  public:
    using Parts = std::vector<engine::UIImage*>;

    static Parts Heart(engine::Transform* parent, float size, engine::Color color);
    static Parts Shield(engine::Transform* parent, float size, engine::Color color);
    // Three arrows falling side by side.
    static Parts Arrows(engine::Transform* parent, float size, engine::Color color);
    // A five-pointed star whose tips touch a circle of diameter `size` around `centre`.
    static Parts Star(engine::Transform* parent, engine::Vector2 centre, float size, engine::Color color);
    static Parts Pause(engine::Transform* parent, float size, engine::Color color);
};

}  // namespace MyGame::UI
