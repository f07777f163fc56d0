#pragma once
// A picture as straight RGBA bytes, the form pages are rendered to and textures are made from.

#include "engine/core/memory.hpp"

namespace engine {

/// Straight (not premultiplied) RGBA pixels, rows top to bottom, owned by value.
struct RgbaPixels {
  int width = 0;
  int height = 0;
  PixelBytes rgba{};  ///< width * height * 4 bytes, the same buffer as a Picture's (moved into one)
};

}  // namespace engine
