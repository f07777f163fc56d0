#pragma once
// Keeping a drawing inside its frame: the recipe is measured (the ink of its fills and outlined
// strokes) and, where it reaches past the frame, drawn shrunk about an anchor just enough that it
// stays a margin inside. Not enlarged unless asked, so a drawing that fits is drawn as it is.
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
/// width x height box (in the recipe's units). With `maxScale` above 1 a small drawing is also
/// enlarged, up to that factor, until it fills the box (a face part shown alone in a picker).
Recipe fitInside(double width, double height, Point anchor, Recipe recipe, double marginPixels = 2,
                 Edges free = Edges::none, double maxScale = 1);

}  // namespace assetgen::kit
