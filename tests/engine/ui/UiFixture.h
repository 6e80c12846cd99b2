#pragma once
// A headless engine with the input and interface systems on a null backend, plus small
// builders for canvases and elements and helpers that feed synthetic pointer input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::NullRenderBackend backend{{1280, 720}};  // 2/3 of the 1920x1080 reference
    engine::InputSystem* input = nullptr;
    engine::UISystem* ui = nullptr;

    UiFixture() {
        input = engine.AddSystem(std::make_unique<engine::InputSystem>());
        ui = engine.AddSystem(std::make_unique<engine::UISystem>(&backend));
        engine::Screen::SetSize({1280, 720});
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* o = engine::GameObject::Create(name);
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element anchored at a single point of its parent (anchor), pivot at its centre.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        auto* o = engine::GameObject::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    engine::UIImage* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
        return MakeRect(name, parent, anchor, position, size)->gameObject()->AddComponent<engine::UIImage>();
    }

    // Mouse press / release at screen points, each on its own frame.
    void MouseDown(engine::Vector2 p) {
        input->PushMouseButton(engine::MouseButton::Left, true, p);
        Frame();
    }
    void MouseUp(engine::Vector2 p) {
        input->PushMouseButton(engine::MouseButton::Left, false, p);
        Frame();
    }
    void MouseMove(engine::Vector2 p) {
        input->PushMouseMove(p);
        Frame();
    }
    void Click(engine::Vector2 down, engine::Vector2 up) {
        MouseDown(down);
        MouseUp(up);
    }
};

}  // namespace ui_test
