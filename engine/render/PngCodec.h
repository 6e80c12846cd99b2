#pragma once
// PNG files through libpng's simplified API. Failures are logged once with the path and
// reported as false; nothing here throws or aborts on a bad file.
#include <string>

#include "engine/render/Image.h"

namespace engine {

class PngCodec {
  public:
    static bool Save(const std::string& path, const Image& image);
    // On failure `out` is left empty.
    static bool Load(const std::string& path, Image& out);
};

}  // namespace engine
