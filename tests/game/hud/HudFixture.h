#pragma once
// A match scene with the game's interface, headless: the game's build list with the interface
// registered, the menu's persistent managers, the input, tween and interface systems on a null
// backend, and helpers to find the interface's parts and press its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/MatchHud.h"
#include "game/hud/UIManager.h"
#include "tests/game/core/CoreTestFixture.h"

namespace hud_test {

using Mode = MyGame::Managers::GameDataManager::GameModeType;

class HudTest : public core_test::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        input = eng->AddSystem(std::make_unique<engine::InputSystem>());
        eng->AddSystem(std::make_unique<engine::TweenSystem>());
        eng->AddSystem(std::make_unique<engine::UISystem>(&backend));
        engine::Screen::SetSize({1280, 720});
        static const bool registered = MyGame::UI::MatchHud::Register();
        ASSERT_TRUE(registered);
        MyGame::GameScenes::Install();
        eng->LoadSceneNow(0);  // the start scene goes on to the menu, which brings the managers
        Frame();
        Frame();
        gd = MyGame::Managers::GameDataManager::Instance();
        player = MyGame::Managers::PlayerDataManager::Instance();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        CoreTest::TearDown();
    }

    // Loads a match scene in `mode`; the scene exists but has not run a frame yet.
    MyGame::Managers::UIManager* Enter(Mode mode, const char* scene = MyGame::GameScenes::SimpleLevel) {
        gd->SetGameMode(mode);
        EXPECT_TRUE(engine::SceneManager::LoadScene(scene));  // outside a frame: at once
        ui = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
        EXPECT_NE(ui, nullptr);
        level = ServiceLocator::GetService<MyGame::Managers::LevelManager>(false);
        return ui;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Long enough for any window transition (they take a quarter of a second, unscaled).
    void Settle() { Frames(20); }

    template <class T = engine::GameObject>
    static T* Named(const std::string& name) {
        engine::GameObject* o = FindInScene(name);
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return o;
        else
            return o->GetComponent<T>();
    }
    // Presses a button the way its click reaches the game (inactive buttons cannot be pressed).
    static bool Press(const std::string& name) {
        auto* b = Named<engine::UIButton>(name);
        if (!b || !b->gameObject()->activeInHierarchy()) return false;
        b->Click();
        return true;
    }
    // A finger on the centre of a named control and off again, one frame each; false when the
    // control is not on screen.
    bool Tap(const std::string& name) {
        auto* rt = Named<engine::RectTransform>(name);
        if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
        const engine::Vector2 at = rt->screenRect().center();
        input->PushMouseButton(engine::MouseButton::Left, true, at);
        Frame();
        input->PushMouseButton(engine::MouseButton::Left, false, at);
        Frame();
        return true;
    }
    // The first object of the active scene with that name, active or not.
    static engine::GameObject* FindInScene(const std::string& name) {
        for (const auto& o : engine::SceneManager::GetActiveScene().objects())
            if (o->name() == name && !o->isDestroyPending()) return o.get();
        return nullptr;
    }

    engine::NullRenderBackend backend{{1280, 720}};
    engine::InputSystem* input = nullptr;
    MyGame::Managers::GameDataManager* gd = nullptr;
    MyGame::Managers::PlayerDataManager* player = nullptr;
    MyGame::Managers::UIManager* ui = nullptr;
    MyGame::Managers::LevelManager* level = nullptr;
};

}  // namespace hud_test
