/*
 * Lets tests look at the interface's drawing as plain data, with no window or graphics device.
 * Draw calls append to public containers, and BeginFrame empties them, so a frame's record can be
 * read until the next one begins. The output size is fixed at 1280 x 720, and the remaining calls
 * return constants.
 */
#pragma once
// A backend that keeps what the interface submitted in the last frame: the triangles (in one
// buffer, with the draw order), the text draws and the clip changes.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace ui_test {

class RecordingBackend final : public engine::RenderBackend {
  public:
    // Holds its own copy of the text, because the string_view passed to DrawText need not outlive
    // the call.
    struct TextDraw {
        std::string text;
        engine::TextStyle style;
        engine::Vector2 position;
    };
    struct Submission {
        int firstIndex, indexCount;
        engine::Color32 firstColor;
        engine::TextureId texture;
    };

    engine::VertexBuffer triangles;
    std::vector<Submission> submissions;
    std::vector<TextDraw> texts;
    std::vector<std::string> clipLog;
    std::string order;  // 's' per triangle submission, 't' per text, in draw order

    engine::Vector2 OutputSize() const override { return {1280, 720}; }
    engine::Rect Viewport() const override { return {0, 0, 1280, 720}; }
    void BeginFrame(engine::Color) override {
        triangles.Clear();
        submissions.clear();
        texts.clear();
        clipLog.clear();
        order.clear();
    }
    void SubmitTriangles(std::span<const engine::Vertex> v, std::span<const int> idx,
                         engine::TextureId tex) override {
        order += 's';
        // Indices arrive relative to their own submission. Taking the vertex count before
        // appending lets them be shifted into the shared buffer: after 4 stored vertices, 0, 1, 2
        // become 4, 5, 6.
        int base = triangles.vertexCount();
        submissions.push_back({static_cast<int>(triangles.indices.size()), static_cast<int>(idx.size()),
                               v.empty() ? engine::Color32{} : v[0].color, tex});
        for (const auto& x : v) triangles.vertices.push_back(x);
        for (int i : idx) triangles.indices.push_back(base + i);
    }
    // The casts cut off fractions, so a clip edge at 10.9 is logged as 10.
    void SetClipRect(const engine::Rect& r) override {
        clipLog.push_back("clip " + std::to_string(static_cast<int>(r.x)) + "," +
                          std::to_string(static_cast<int>(r.y)) + "," +
                          std::to_string(static_cast<int>(r.width)) + "," +
                          std::to_string(static_cast<int>(r.height)));
    }
    void ClearClipRect() override { clipLog.push_back("clear"); }
    engine::Vector2 DrawText(std::string_view text, const engine::TextStyle& style,
                             engine::Vector2 p) override {
        order += 't';
        texts.push_back({std::string(text), style, p});
        return {};
    }
    // Text measures zero here, so a layout that depends on text size sees empty labels.
    engine::Vector2 MeasureText(std::string_view, float, bool) override { return {}; }
    void EndFrame() override {}
    using engine::RenderBackend::CreateTexture;
    // Each texture gets the same id, so submissions cannot be told apart by textures created here.
    // The using-declaration above keeps the base class's other overloads visible, which this
    // override would otherwise hide.
    engine::TextureId CreateTexture(int, int, const uint8_t*, bool) override { return 1; }
    void DestroyTexture(engine::TextureId) override {}
    bool ReadPixels(engine::Image&) override { return false; }
    // Nothing updates these stats; they keep their default values.
    const engine::RenderStats& FrameStats() const override { return stats_; }

  private:
    engine::RenderStats stats_;
};

}  // namespace ui_test
