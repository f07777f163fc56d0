#pragma once
// Song 1's controls sheet "song1/images/ui.png" (arrows, done, new and zoom buttons) with its
// frames by name, loaded when the scene is made (before create).

#include <optional>
#include <string_view>

#include "engine/gfx/sheet.hpp"

namespace app::song1 {

struct song1Sheets {
  static constexpr std::string_view uiSheetPath = "song1/images/ui.png";

  /// The controls sheet and its descriptor (empty when missing; a log line said so).
  engine::SpriteSheetPtr ui;
  std::optional<engine::SheetDescriptor> uiInfo;

  /// Loads the sheet; a missing or broken one logs and leaves it empty.
  static song1Sheets load();
  /// The number of a named frame, or 0 (and a log line) when it is missing.
  int uiFrame(std::string_view name) const;
};

}  // namespace app::song1
