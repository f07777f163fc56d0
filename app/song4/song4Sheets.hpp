#pragma once
// Song 4's four sprite sheets, loaded when the scene is made: the scene sheet (box, crane hand,
// buttons, parachute, penguin parts), toys and bows, wraps and ribbons, and the houses. Frames
// are found by name; a missing sheet or frame logs one line and shows nothing.

#include <string_view>
#include <utility>

#include "engine/display/shapes.hpp"
#include "engine/gfx/named_sheet.hpp"

namespace app::song4 {

struct song4Sheets {
  engine::NamedSheet scene, bowsToys, wrapsRibbons, houses;
  static constexpr std::string_view scenePath = "song4/images/scene.png";
  static song4Sheets load();
};

/// A sprite of a named frame (of size 0 when missing).
engine::SpritePtr spriteOf(const engine::NamedSheet& sheet, std::string_view frame);
/// The unscaled size a named frame shows at (0 × 0 when missing).
std::pair<float, float> shownSize(const engine::NamedSheet& sheet, std::string_view frame);

}  // namespace app::song4
