/*
 * Checks the strip of ammunition icons: the order in which rounds are laid out and how they are
 * taken away one at a time. The fixture registers two small icon templates and gives them to the
 * panel, whose children are then read back by name. Destruction can wait for the end of a frame,
 * so tests usually run a frame between a removal and the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "game/hud/AmmoPanel.h"

namespace {

class Ammo : public ::testing::Test {
  protected:
    engine::Engine engine;
    AmmoPanel* panel = nullptr;

    Ammo() {
        // Each icon carries a child, so "the last object in the tree" and "the last icon" differ.
        auto icon = [](const char* name) {
            return engine::Templates::Register(name, [](engine::GameObject& root) {
                engine::GameObject::Create("Shine", root.transform());
            });
        };
        panel = engine::GameObject::Create("Ammo")->AddComponent<AmmoPanel>();
        panel->regularAmmoTemplate = icon("HudTestRound");
        panel->goldAmmoTemplate = icon("HudTestGoldRound");
    }
    std::vector<std::string> Icons() const {
        std::vector<std::string> out;
        for (engine::Transform* t : panel->transform()->children())
            if (!t->gameObject()->isDestroyPending()) out.push_back(t->gameObject()->name());
        return out;
    }
    void Frame() { engine.Tick(1.0f / 60.0f); }
};

TEST_F(Ammo, RegularRoundsComeBeforeGoldOnes) {
    panel->SetAmmoCount(2, 1);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"HudTestRound", "HudTestRound", "HudTestGoldRound"}));
}

TEST_F(Ammo, RemovingTakesTheLastIconWhole) {
    panel->SetAmmoCount(1, 1);
    panel->RemoveAmmo();
    Frame();
    ASSERT_EQ(Icons(), std::vector<std::string>{"HudTestRound"});
    EXPECT_EQ(panel->transform()->GetChild(0)->childCount(), 1) << "the remaining icon keeps its shine";
}

TEST_F(Ammo, TwoRemovalsInOneFrameTakeTwoIcons) {
    panel->SetAmmoCount(3, 0);
    // Inside a frame destruction waits for the frame's end, where a naive pick would choose the
    // same icon twice.
    bool done = false;
    engine::Tween::DelayedCall(0.0f, [&] {
        panel->RemoveAmmo();
        panel->RemoveAmmo();
        done = true;
    });
    Frame();
    // Without this, a callback that never ran would surface only as a puzzling icon count.
    ASSERT_TRUE(done);
    EXPECT_EQ(panel->IconCount(), 1);
    Frame();
    EXPECT_EQ(Icons().size(), 1u);
}

TEST_F(Ammo, RemovingFromAnEmptyStripKeepsThePanel) {
    panel->RemoveAmmo();
    Frame();
    // A raw pointer would not show that the panel had been destroyed; the Ref turns false.
    engine::Ref<AmmoPanel> alive(panel);
    EXPECT_TRUE(alive);
    // Two icons and three removals: the last call finds the strip empty again, this time after it
    // has been in use.
    panel->SetAmmoCount(0, 2);
    panel->RemoveAmmo();
    panel->RemoveAmmo();
    panel->RemoveAmmo();
    Frame();
    EXPECT_TRUE(alive);
    EXPECT_TRUE(Icons().empty());
}

}  // namespace
