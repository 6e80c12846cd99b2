// Interface cost per frame: layouts, pointer events and drawing of a menu-sized canvas, and
// the pointer ray cast the touch controller runs on every press.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace {

using namespace engine;

// Members initialise in declaration order: the engine must exist before systems are added to it,
// and the backend before the UI system takes its address. The constructor body then builds the
// canvas with both systems in place.
struct Menu {
    Engine engine;
    NullRenderBackend backend{{1920, 1080}};
    // The engine takes ownership of the system; this plain pointer is kept to feed events in.
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    UISystem* ui = engine.AddSystem(std::make_unique<UISystem>(&backend));

    explicit Menu(int buttons) {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        auto* grid = GameObject::Create("Grid", canvas->transform());
        auto* rt = grid->AddComponent<RectTransform>();
        rt->Stretch();
        grid->AddComponent<GridLayout>()->cellSize = {180, 120};
        for (int i = 0; i < buttons; ++i) {
            auto* b = GameObject::Create("Button", grid->transform());
            // No position is set here, since placing the buttons is the grid's job.
            b->AddComponent<RectTransform>();
            b->AddComponent<UIImage>()->shape = UIShape::RoundedRect;
            b->AddComponent<UIButton>();
            auto* label = GameObject::Create("Label", b->transform());
            label->AddComponent<RectTransform>()->Stretch();
            label->AddComponent<UIText>()->text = "LEVEL " + std::to_string(i + 1);
        }
    }
};

void BM_UiFrame(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        // A new x each frame, 0 to 1899 and then back to 0, gives the pointer code a real move to
        // handle every time.
        menu.input->PushMouseMove({static_cast<float>(i++ % 1900), 500});
        // No render system is added to this engine, so the frame is opened by hand before the
        // tick.
        menu.backend.BeginFrame(Color::black());
        menu.engine.Tick(1.0f / 60.0f);
    }
    // Items are buttons, not frames: with 64 buttons, 10 frames count as 640.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiFrame)->Arg(16)->Arg(64);

void BM_PointerRaycast(benchmark::State& state) {
    Menu menu(64);
    menu.engine.Tick(1.0f / 60.0f);  // lay the grid out
    int i = 0;
    for (auto _ : state) {
        // Strides of 37 and 91 share no factor with 1920 and 1080, so each axis visits every pixel
        // value before repeating. Step 1 gives (37, 91) and step 12 gives (444, 12), as 1092
        // wraps.
        Vector2 p{static_cast<float>((i * 37) % 1920), static_cast<float>((i * 91) % 1080)};
        ++i;
        // Uses the result, so the compiler cannot drop the call.
        benchmark::DoNotOptimize(UIRaycaster::IsOverUI(p));
    }
}
BENCHMARK(BM_PointerRaycast);

}  // namespace

BENCHMARK_MAIN();
