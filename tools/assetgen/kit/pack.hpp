#pragma once
// Rectangle packing for sheets and atlases (MaxRects, best short-side fit, no rotation).
//
//   auto spots = packRects({{100, 50}, {30, 30}}, 256, 128, 2);   // std::nullopt when they do not fit
//
// Sizes and the bin are in whole units. `gutter` transparent units separate neighbours (not
// the bin's edges). Placement is deterministic: rectangles are tried largest first, ties by
// their index. A rectangle with a fixed spot (`at`) is placed there first.

#include <optional>
#include <vector>

namespace assetgen::kit {

struct RectSize {
  int w = 0, h = 0;
  std::optional<std::pair<int, int>> at;  ///< fixed top-left corner, when the recipe wants one
};

struct Spot {
  int x = 0, y = 0;
};

/// Top-left corners in input order, or nothing when the rectangles do not fit the bin.
std::optional<std::vector<Spot>> packRects(const std::vector<RectSize>& sizes, int binW, int binH,
                                           int gutter);

}  // namespace assetgen::kit
