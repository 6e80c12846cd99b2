#pragma once
// One side's skin selector: a picture of every catalogue skin under skinRect, only the selected
// one shown, with its name. The plain skin's picture wears the selector's default colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI {

class SelectSkinPanel : public engine::Component {
  public:
    SR_COMPONENT(SelectSkinPanel)

    engine::Color defaultSkinColor{0.16f, 0.45f, 0.95f, 1};
    engine::Ref<engine::RectTransform> skinRect;
    engine::Ref<engine::UIText> skinNameText;  // optional
    std::vector<engine::Ref<engine::GameObject>> skinsImages;

    int SelectedSkin() const { return selectedSkin; }
    void SelectedSkin(int value);
    void NextSkin();
    void PreviousSkin();

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    int Count() const;
    void ShowName();
    int selectedSkin = 0;
};

}  // namespace MyGame::UI
