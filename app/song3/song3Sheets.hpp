#pragma once
// Song 3's six sprite sheets, loaded when the scene is made (before create): the five decoration
// sheets by category and the controls sheet "song3/images/ui.png" with its frame names.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/named_sheet.hpp"

namespace app::song3 {

struct song3Sheets {
  static constexpr std::string_view uiSheetPath = "song3/images/ui.png";

  /// The decoration sheets in tab order (empty when a sheet is missing; a log line said so).
  std::array<engine::NamedSheet, 5> items{};
  /// The controls sheet: tabs, box frame, arrows, scene buttons, by frame name.
  engine::NamedSheet ui;

  /// Loads all six; a missing sheet logs and stays empty.
  static song3Sheets load();
  /// The pictures of the six sheets (for decoding them ahead).
  static std::vector<std::string> pictures();
  /// The sheet of category `number` (1 to 5), or null.
  const engine::SpriteSheetPtr& sheetOf(int number) const;
  /// Number of pictures of category `number` (0 when its sheet is missing).
  int frameCount(int number) const;
};

}  // namespace app::song3
