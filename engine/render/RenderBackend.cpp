/*
 * Holds the drawing helpers that do not depend on a particular backend.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace engine {

Vector2 TextAnchorOffset(TextAnchor anchor, Vector2 size) {
    // The enumerators run row by row, three to a row: MiddleRight is 5, so column 2 and row 1, and
    // a 100x20 box moves by (-100, -10).
    int index = static_cast<int>(anchor);
    float fx = static_cast<float>(index % 3) * 0.5f;
    float fy = static_cast<float>(index / 3) * 0.5f;
    return {-size.x * fx, -size.y * fy};
}

bool RenderBackend::SaveScreenshot(const std::string& path) {
    Image image;
    if (!ReadPixels(image)) {
        Log::Error("screenshot " + path + ": this renderer has no pixels to save");
        return false;
    }
    return PngCodec::Save(path, image);
}

}  // namespace engine
