#pragma once
// The edge check of sheets and atlases: a drawing whose opaque pixels reach the edge of its frame
// has been cut by it (a hat brim, a roof's snow, a harp's neck), unless the recipe says the frame
// runs off that edge on purpose (a string going on, a joint hidden under its neighbour, a backdrop).
//
//   Frame{.name = "string", ..., .runsOff = Edges::top};
//   Edges cut = cutEdges(at1, at2, Edges::top);     // the edges it is cut by, the top one allowed
//   if (cut != Edges::none) problems.push_back(cutMessage("string", cut));
//
// Judged on the untrimmed frame at 1x and at 2x: a pixel of the outermost row or column at least
// a quarter opaque touches that edge (fainter antialiasing and soft shadows do not count).

#include <string>

#include "kit/image.hpp"

namespace assetgen::kit {

/// A set of frame edges.
enum class Edges : unsigned { none = 0, left = 1, top = 2, right = 4, bottom = 8, all = 15 };

constexpr Edges operator|(Edges a, Edges b) {
  return static_cast<Edges>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr Edges operator&(Edges a, Edges b) {
  return static_cast<Edges>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr Edges operator~(Edges a) { return static_cast<Edges>(~static_cast<unsigned>(a) & 15u); }

/// Alpha (0..255) from which an edge pixel counts as touching.
inline constexpr int kTouchAlpha = 64;

/// The edges of `s` that some pixel at least kTouchAlpha opaque touches.
Edges touchedEdges(const Surface& s);

/// "left, top" style names of a set of edges ("none" when empty).
std::string edgeNames(Edges edges);

/// The edges that the 1x or 2x rendering of a frame touches and `runsOff` does not allow.
Edges cutEdges(const Surface& at1, const Surface& at2, Edges runsOff);

/// "frame 'name' is cut by its top, right edge" (what the sheet and atlas writers throw with).
std::string cutMessage(const std::string& name, Edges cut);

}  // namespace assetgen::kit
