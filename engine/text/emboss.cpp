/*
 * Makes an embossed picture from the alpha of a text face, whose own colours are not read. For
 * each output pixel it lays the shadow copy, the highlight copy and then the face over one another
 * in premultiplied colour, and goes back to straight alpha when writing the bytes.
 */
#include <algorithm>
#include <cmath>

#include "engine/text/text_raster.hpp"

namespace engine::text {
namespace {

struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
};

// "Over" compositing of one coloured coverage layer on top of `below`.
Premultiplied over(const Premultiplied& below, const Color& colour, float coverage) {
  const float a = colour.a * coverage;
  return {colour.r * a + below.r * (1 - a), colour.g * a + below.g * (1 - a),
          colour.b * a + below.b * (1 - a), a + below.a * (1 - a)};
}

std::uint8_t toByte(float v) {
  // Clamping comes first, since a value above 255 would wrap in the cast; 0.5 gives 127.5, rounded
  // to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Picture embossFace(const Picture& face, const TextStyle& style, int edgePixels) {
  const int e = std::max(edgePixels, 0);
  // The border makes room for both shifted copies: a 10 x 6 face with an edge of 1 gives 12 x 8.
  Picture out = Picture::blank(face.width + 2 * e, face.height + 2 * e);

  auto coverage = [&](int x, int y) -> float {  // face coverage at face coordinates
    if (x < 0 || y < 0 || x >= face.width || y >= face.height) return 0.0f;
    return face.rgba[(static_cast<size_t>(y) * face.width + x) * 4 + 3] / 255.0f;
  };
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const int fx = x - e, fy = y - e;  // where the face itself lies
      Premultiplied p;
      p = over(p, style.shadow, coverage(fx + e, fy + e));     // copy moved up-left
      p = over(p, style.highlight, coverage(fx - e, fy - e));  // copy moved down-right
      p = over(p, style.colour, coverage(fx, fy));
      std::uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      // Dividing by alpha undoes the premultiplying, so a pixel with no coverage has to skip it.
      if (p.a > 0.0f) {
        px[0] = toByte(p.r / p.a);
        px[1] = toByte(p.g / p.a);
        px[2] = toByte(p.b / p.a);
      }
      px[3] = toByte(p.a);
    }
  }
  return out;
}

}  // namespace engine::text
