#pragma once
// A small software painter for laid-out pages: straight-alpha RGBA pixels with a clip stack,
// anti-aliased rounded boxes and rings, scaled images and coverage masks (text). Coordinates are
// in pixels as floats; boxes cover [x, x + w) × [y, y + h).

#include <cstdint>
#include <vector>

#include "engine/platform/rgba_pixels.hpp"

namespace engine::html {

/// A colour with straight (not premultiplied) 8-bit channels.
struct Colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// An axis-aligned box in pixels.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
};

/// Corner radii of a box in pixels, each corner with a horizontal and a vertical radius.
struct Radii {
  float topLeftX = 0, topLeftY = 0, topRightX = 0, topRightY = 0;
  float bottomRightX = 0, bottomRightY = 0, bottomLeftX = 0, bottomLeftY = 0;
  bool any() const {
    return topLeftX > 0 || topRightX > 0 || bottomRightX > 0 || bottomLeftX > 0 || topLeftY > 0 ||
           topRightY > 0 || bottomRightY > 0 || bottomLeftY > 0;
  }
};

using Pixels = RgbaPixels;

/// The widths of a box's four edges, in pixels.
struct EdgeWidths {
  float left = 0, top = 0, right = 0, bottom = 0;
};

/// Paints into an owned picture. Every operation honours the current clip.
class Canvas {
 public:
  /// A transparent picture of the given size in pixels.
  Canvas(int width, int height);

  int width() const { return pixels_.width; }
  int height() const { return pixels_.height; }
  /// The painted pixels.
  const Pixels& pixels() const { return pixels_; }
  /// Hands over the painted pixels (the canvas is empty afterwards).
  Pixels takePixels() { return std::move(pixels_); }
  /// The colour at one pixel (for tests).
  Colour at(int x, int y) const;

  /// Narrows the clip to `box` (intersected with the current clip) until the matching `popClip`.
  void pushClip(const Box& box);
  /// Restores the clip before the last `pushClip`; ignored when nothing is pushed.
  void popClip();

  /// Fills `box` (with rounded corners when `radii` has any) in `colour`, blended over.
  void fillBox(const Box& box, const Radii& radii, Colour colour);
  /// Paints the ring between `outer` and `outer` shrunk by `widths`: each pixel takes the colour
  /// of the edge it is nearest to (mitred corners). Transparent colours leave an edge out.
  void strokeEdges(const Box& outer, const Radii& radii, const EdgeWidths& widths, const Colour colours[4]);
  /// Fills (or, with `ringWidth` > 0, strokes) the ellipse inscribed in `box`.
  void fillEllipse(const Box& box, Colour colour, float ringWidth = 0);
  /// Draws `image` scaled (bilinear) into `box`, blended over.
  void drawImage(const Pixels& image, const Box& box);
  /// Blends `colour` through an 8-bit coverage mask of `maskWidth` × `maskHeight` whose top-left
  /// lands on pixel (x, y) (text glyphs).
  void drawMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int maskPitch, int x, int y,
                Colour colour);

 private:
  struct IntBox {
    int x0, y0, x1, y1;
  };
  IntBox clipped(const Box& box) const;
  void blend(int x, int y, Colour colour, float coverage);

  Pixels pixels_;
  std::vector<IntBox> clips_;
};

}  // namespace engine::html
