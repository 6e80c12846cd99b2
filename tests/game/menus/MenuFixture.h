#pragma once
// The whole game on a fresh data directory, started in the menu scene and stepped by hand; with
// a window (hidden, under a private X server when there is none) for pictures and text extents.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWindow.h"
#include "game/GameApp.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/MainMenu.h"
#include "support/XvfbServer.h"

namespace menu_test {

using Mode = MyGame::Managers::GameDataManager::GameModeType;

class MenuTest : public ::testing::Test {
  protected:
    // Set before SetUp runs to draw in a hidden window.
    bool withWindow = false;

    void SetUp() override {
        if (withWindow) {
            std::string reason;
            if (!xvfb.Ensure(&reason)) GTEST_SKIP() << reason;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-menu-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) logs.emplace_back(line);
        });
        MyGame::GameOptions options;
        options.headless = !withWindow;
        options.hiddenWindow = true;
        options.dataDir = dir.string();
        options.seeded = true;
        options.seed = 11;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        if (!app->Init(error)) {
            if (withWindow) GTEST_SKIP() << error;
            FAIL() << error;
        }
        app->engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(MyGame::GameScenes::MainMenu));
        gd = MyGame::Managers::GameDataManager::Instance();
        player = MyGame::Managers::PlayerDataManager::Instance();
        menu = ServiceLocator::GetService<MyGame::MainMenu>(false);
        ASSERT_NE(menu, nullptr);
        input = app->engine().GetSystem<engine::InputSystem>();
        Frame();
    }
    void TearDown() override {
        if (app && engine::Engine::HasCurrent()) engine::Time::setTimeScale(1);
        app.reset();
        engine::Log::SetSink({});
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    void Frame() { app->engine().Tick(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Long enough for any window transition.
    void Settle() { Frames(20); }

    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    // The first object of the active scene with that name below a live object of that name.
    static engine::GameObject* Find(const std::string& name, engine::GameObject* under = nullptr) {
        std::vector<engine::GameObject*> stack;
        if (under)
            stack.push_back(under);
        else
            for (const auto& o : engine::SceneManager::GetActiveScene().objects())
                if (!o->transform()->parent()) stack.push_back(o.get());
        // Breadth first, so the nearest match wins.
        for (size_t i = 0; i < stack.size(); ++i) {
            engine::GameObject* o = stack[i];
            if (o->name() == name && !o->isDestroyPending() && o != under) return o;
            for (engine::Transform* c : o->transform()->children()) stack.push_back(c->gameObject());
        }
        return nullptr;
    }
    template <class T>
    static T* Find(const std::string& name, engine::GameObject* under = nullptr) {
        engine::GameObject* o = Find(name, under);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool On(engine::UIWindow* w) { return w && w->IsOn() && w->gameObject()->activeInHierarchy(); }

    // A mouse press and release on the centre of a control, one frame each; false when the
    // control is not on screen.
    bool Tap(engine::GameObject* o) {
        auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt || !o->activeInHierarchy()) return false;
        const engine::Vector2 at = rt->screenRect().center();
        input->PushMouseMove(at);
        input->PushMouseButton(engine::MouseButton::Left, true, at);
        Frame();
        input->PushMouseButton(engine::MouseButton::Left, false, at);
        Frame();
        return true;
    }
    bool Tap(const std::string& name, engine::GameObject* under = nullptr) { return Tap(Find(name, under)); }
    bool Logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    sr::test::XvfbServer xvfb;
    std::filesystem::path dir;
    std::vector<std::string> logs;
    std::unique_ptr<MyGame::GameApp> app;
    MyGame::Managers::GameDataManager* gd = nullptr;
    MyGame::Managers::PlayerDataManager* player = nullptr;
    MyGame::MainMenu* menu = nullptr;
    engine::InputSystem* input = nullptr;
};

}  // namespace menu_test
