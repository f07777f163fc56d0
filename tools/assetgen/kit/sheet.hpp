#pragma once
// The sprite-sheet packer: frames drawn from recipes, packed into one texture of a fixed content
// size, written with its descriptor JSON and its "@2x" texture.
//
//   writeSheet(ctx, {.path = "snow/snow", .contentWidth = 476, .contentHeight = 244,
//                    .frames = {{.name = "snow1", .width = 74, .height = 74, .draw = dot},
//                               {.name = "snow2", .width = 70, .height = 70, .draw = dot2, .trim = true}}});
//
// writes "snow/snow.png" (476 x 244 px), "snow/snow@2x.png" (952 x 488 px) and "snow/snow.json":
//   {"sheet": {"frames": [{x, y, width, height[, sourceX, sourceY, sourceWidth, sourceHeight]}...],
//              "sheetContentWidth": W, "sheetContentHeight": H}, "frameIndex": {"name": n, ...}}
// With `.density = 0.6` the textures are 0.6 and 1.2 px per content unit instead (the descriptor
// is the same but for "pixelsPerUnit": 0.6).
// Frames keep the given order (number = position from 1). A trimmed frame is cut to its non-empty
// pixels (judged at 2x, rounded out to whole units) and keeps its full size in the source fields.
// Every frame is packed with a 2-unit transparent gutter. Frames that do not fit the content
// size, duplicate names or empty names throw with a message naming the sheet, and so do frames
// whose drawing is cut by the edge of their (untrimmed) box, unless `runsOff` allows that edge
// (kit/edges.hpp).
// `over(frame, name)` makes the pressed ("-over") twin of a frame from the same recipe.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/canvas.hpp"
#include "kit/edges.hpp"
#include "studio.hpp"

namespace assetgen::kit {

struct Frame {
  std::string name;
  int width = 0, height = 0;  ///< the frame's size in content units (its source size when trimmed)
  Recipe draw;
  bool trim = false;
  Look look = Look::normal;
  std::optional<std::pair<int, int>> at;  ///< fixed top-left spot in the texture, if wanted
  Edges runsOff = Edges::none;  ///< edges the drawing continues past on purpose (backdrops, strings)
};

struct SheetSpec {
  std::string path;  ///< texture path without ".png", e.g. "menu/images/menu"
  int contentWidth = 0, contentHeight = 0;
  std::vector<Frame> frames;
  std::string twinDescriptor;  ///< optional: also write a descriptor of the @2x texture here
  int gutter = 2;
  /// Pixels per content unit of the plain texture (the "@2x" one has twice as many). A sheet the
  /// app only ever draws smaller than its content size is written at the largest scale it is
  /// drawn at, taken from the app's own tables; the descriptor then gives it as "pixelsPerUnit".
  /// Frames are drawn from their recipes at that scale, not shrunk from a larger texture.
  double density = 1;
};

struct PlacedFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  ///< rectangle in the texture (content units)
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

/// The pressed twin of `base` under a new name: same recipe, Look::pressed.
Frame over(const Frame& base, std::string name);

/// Renders, packs and writes the sheet; returns the frames as placed (descriptor order).
std::vector<PlacedFrame> writeSheet(const Context& ctx, const SheetSpec& spec);

}  // namespace assetgen::kit
