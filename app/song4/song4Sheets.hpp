#pragma once
// Song 4's four sprite sheets, loaded when the scene is made: the scene sheet (box, crane hand,
// buttons, parachute, penguin parts), toys and bows, wraps and ribbons, and the houses. Each
// finds its frames by name; a missing sheet or frame logs one line and shows nothing.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/display/shapes.hpp"
#include "engine/gfx/sheet.hpp"

namespace app::song4 {

/// One sheet with its descriptor.
struct namedSheet {
  std::string texturePath;
  engine::SpriteSheetPtr sheet;
  std::optional<engine::SheetDescriptor> info;

  /// Loads "x.png" with "x.json" beside it (empty, with a log line, when either is missing).
  static namedSheet load(std::string_view texturePath);
  /// The number of a named frame, or 0 (and a log line) when it is missing.
  int frame(std::string_view name) const;
  /// The unscaled size a named frame shows at (0 × 0 when missing).
  std::pair<float, float> frameSize(std::string_view name) const;
  /// A sprite of a named frame (of size 0 when missing).
  engine::SpritePtr sprite(std::string_view name) const;
};

struct song4Sheets {
  namedSheet scene, bowsToys, wrapsRibbons, houses;
  static constexpr std::string_view scenePath = "song4/images/scene.png";
  static song4Sheets load();
};

}  // namespace app::song4
