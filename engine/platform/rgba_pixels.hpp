#pragma once
// A picture as straight RGBA bytes, the form pages are rendered to and textures are made from.

#include <cstdint>
#include <vector>

namespace engine {

/// Straight (not premultiplied) RGBA pixels, rows top to bottom, owned by value.
struct RgbaPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba{};  ///< width * height * 4 bytes
};

}  // namespace engine
