/*
 * Each frame copies the sort keys of the current engine's live renderers into a list, sorts it and
 * passes one shared context to each renderer in turn. Overlays then draw straight to the backend.
 * Without a main camera the world is skipped, but the frame is still cleared to black and overlays
 * and screenshots still work.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/Renderer.h"

namespace engine {

// The pattern cache destroys its textures through the backend, so the backend must outlive this
// system.
RenderSystem::RenderSystem(RenderBackend& backend)
    : backend_(backend), patterns_(backend), context_(backend, batch_) {
    context_.setPatternCache(&patterns_);
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
    // Adding an overlay twice keeps its first place. The pointer is not owned, so remove an
    // overlay before destroying it.
    if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
        overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void RenderSystem::DrawFrame() {
    const Vector2 view = backend_.ViewSize();
    Camera* camera = Camera::main();
    if (camera) camera->setViewSize(view);

    entries_.clear();
    order_.clear();
    // Both lists are already empty here, so a skipped frame reports no draw order.
    if (!drawing_ && screenshotPath_.empty()) {
        lastSubmissions_ = 0;
        return;
    }
    if (Engine::HasCurrent()) {
        const Engine* engine = &Engine::Current();
        for (const auto& e : Renderer::Enabled().entries()) {
            Renderer* r = e.item;
            if (e.engine != engine || !r->isActiveAndEnabled() || r->gameObject()->isDestroyPending())
                continue;
            entries_.push_back({r, r->sortingOrder, r->depth(), r->GetInstanceID()});
        }
    }
    // Instance ids follow creation, and make the order total: an unstable sort then gives the
    // stable result without the temporary buffer std::stable_sort allocates.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        // For example (order 0, z 5), (order 0, z 1), (order 1, z 9) are drawn in just that
        // sequence.
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });

    backend_.BeginFrame(camera ? camera->backgroundColor : Color::black());
    if (camera) {
        context_.setCamera(camera->DrawnProjection());
        const int before = context_.submissions();
        for (const Entry& e : entries_) {
            order_.push_back(e.renderer);
            e.renderer->Render(context_);
        }
        // Overlays bypass the batch, so triangles still waiting would otherwise land on top of
        // them.
        context_.Flush();
        lastSubmissions_ = context_.submissions() - before;
    } else {
        lastSubmissions_ = 0;
    }
    for (RenderOverlay* o : overlays_) o->DrawOverlay(backend_);
    if (!screenshotPath_.empty()) {
        lastScreenshotOk_ = backend_.SaveScreenshot(screenshotPath_);
        // Cleared whether or not the save worked, so a failed screenshot is not tried again each
        // frame.
        screenshotPath_.clear();
    }
    backend_.EndFrame();
}

}  // namespace engine
