#pragma once
// Which pixels a frame changes. The back end keeps the last frame it drew and, when the next
// draw list draws the same things with only some of them moved or recoloured, draws again only
// the boxes around what changed (old place and new) instead of the whole window: a still backdrop
// under a few swinging pictures costs the pictures, not the backdrop. Also: which runs of
// triangles hide what is under them (drawn without blending, and no clear beneath them).

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/gfx/draw_list.hpp"

namespace engine {

/// A box of whole pixels: top-left corner (x, y), w × h pixels.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool isEmpty() const { return w <= 0 || h <= 0; }
  long area() const { return isEmpty() ? 0 : static_cast<long>(w) * h; }
  bool contains(const PixelBox& other) const {
    return other.x >= x && other.y >= y && other.x + other.w <= x + w && other.y + other.h <= y + h;
  }
  /// The smallest box holding both (an empty one gives the other).
  static PixelBox unite(const PixelBox& a, const PixelBox& b);
  /// The overlap of both (empty when they do not overlap).
  static PixelBox intersect(const PixelBox& a, const PixelBox& b);
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

/// How content units land on the drawn area: pixel = (content − origin) × scale, in an area of
/// width × height pixels (the letterbox's inside).
struct PixelMapping {
  float originX = 0, originY = 0, scale = 1;
  int width = 0, height = 0;
  friend bool operator==(const PixelMapping&, const PixelMapping&) = default;
};

/// The pixels a batch's triangles may touch: their box, cut to the batch's clip and the area.
PixelBox pixelBoundsOf(const DrawList& list, const DrawBatch& batch, const PixelMapping& map);

/// The boxes of the area where drawing `after` may give other pixels than drawing `before` did,
/// at most `maxBoxes` of them (near ones merged); empty when nothing changed. None when the whole
/// area has to be drawn again: the lists draw different things (other triangles, textures or
/// clips), or the changed boxes would cover most of the area anyway.
std::optional<std::vector<PixelBox>> changedAreas(const DrawList& before, const DrawList& after,
                                                  const PixelMapping& map, std::size_t maxBoxes = 8);

/// True when the batch hides what is under it wherever it draws: an opaque texture (or none) and
/// every vertex fully opaque, so blending would give the same pixels as overwriting.
bool drawsOpaquely(const DrawList& list, const DrawBatch& batch);

/// True when the list's first batch alone paints every pixel of `box` opaquely (a full-window
/// backdrop): what was there before, the clear colour included, never shows through.
bool coversOpaquely(const DrawList& list, const PixelBox& box, const PixelMapping& map);

}  // namespace engine
