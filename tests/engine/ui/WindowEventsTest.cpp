// The window's event pump under a real X server (a private Xvfb when there is no display): a
// window in the background pauses the application once, and a window opened after another
// one closed starts in front, whatever the closed one left behind.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/WindowEvents.h"
#include "support/Probe.h"
#include "support/XvfbServer.h"

namespace {

using engine::SdlRenderBackend;

class WindowEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!xvfb.Ensure(&why)) GTEST_SKIP() << "no X server: " << why;
        window = Open();
        if (!window) GTEST_SKIP() << "no window";
        input = eng.AddSystem(std::make_unique<engine::InputSystem>());
        engine::GameObject::Create("Probe")->AddComponent<testing_support::Probe>(&log, "p");
        eng.Tick(1.0f / 60.0f);
        Pump();
        log.clear();
    }
    static std::unique_ptr<SdlRenderBackend> Open() {
        engine::SdlWindowOptions options;
        options.hidden = true;
        return SdlRenderBackend::Create(options).backend;
    }
    static void Send(SDL_Window* to, SDL_WindowEventID what) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        e.window.windowID = SDL_GetWindowID(to);
        SDL_PushEvent(&e);
    }
    static void SendKey(SDL_Window* to, SDL_Scancode key) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(to);
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }
    void Pump() { ASSERT_TRUE(engine::PumpWindowEvents(*window, input)); }
    // The application's pauses and resumes the probe heard, in order.
    std::vector<std::string> Pauses() const {
        std::vector<std::string> out;
        for (const std::string& s : log)
            if (s == "p.Pause" || s == "p.Resume") out.push_back(s);
        return out;
    }

    sr::test::XvfbServer xvfb;
    std::unique_ptr<SdlRenderBackend> window;
    engine::Engine eng;
    engine::InputSystem* input = nullptr;
    std::vector<std::string> log;
};

TEST_F(WindowEvents, LosingTheFocusAndBeingMinimisedPauseOnceAndComingBackResumes) {
    Send(window->window(), SDL_WINDOWEVENT_FOCUS_LOST);
    Send(window->window(), SDL_WINDOWEVENT_MINIMIZED);
    Pump();
    EXPECT_EQ(Pauses(), std::vector<std::string>{"p.Pause"});
    Send(window->window(), SDL_WINDOWEVENT_RESTORED);
    Send(window->window(), SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_EQ(Pauses(), (std::vector<std::string>{"p.Pause", "p.Resume"}));
}

// The first window goes to the background and closes with its events still queued: the next
// window neither pauses for them nor takes their keys, and its own losing the focus still pauses.
TEST_F(WindowEvents, AWindowOpenedAfterAnotherTakesNoneOfItsEventsAndStartsInFront) {
    Send(window->window(), SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    ASSERT_EQ(Pauses(), std::vector<std::string>{"p.Pause"});
    Send(window->window(), SDL_WINDOWEVENT_FOCUS_LOST);
    SendKey(window->window(), SDL_SCANCODE_SPACE);
    window.reset();
    log.clear();

    window = Open();
    ASSERT_NE(window, nullptr);
    Pump();
    eng.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Pauses().empty()) << "a pause for the closed window";
    EXPECT_FALSE(input->KeyHeld(engine::Key::Space)) << "a key of the closed window";
    log.clear();
    Send(window->window(), SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    EXPECT_EQ(Pauses(), std::vector<std::string>{"p.Pause"}) << "the new window is in front until it is not";
}

}  // namespace
