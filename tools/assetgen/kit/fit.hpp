#pragma once
// Keeping a drawing inside its frame: the recipe is measured (the ink of its fills and outlined
// strokes) and, where it reaches past the frame, drawn shrunk about an anchor just enough that it
// stays a margin inside. Never enlarged, so a drawing that fits is drawn exactly as it is.
//
//   Frame{.name = "hat3", ..., .draw = fitInside(240, 200, {120, 196}, drawHat3)};  // anchored on its brim
//
// The anchor is the point that must not move (where the part sits on its bone, a centre).
// Edges in `free` are not held (the shoulder end of an arm that runs on under the body).

#include "kit/canvas.hpp"
#include "kit/edges.hpp"

namespace assetgen::kit {

/// The ink extents of `recipe` drawn on a `like`-styled canvas, in its units.
Box inkExtents(const Recipe& recipe, const Canvas& like);

/// `recipe` shrunk about `anchor` so that its ink keeps `marginPixels` (at 1x) inside the
/// width x height box (in the recipe's units).
Recipe fitInside(double width, double height, Point anchor, Recipe recipe, double marginPixels = 2,
                 Edges free = Edges::none);

}  // namespace assetgen::kit
