#pragma once
// Song 3's seven sprite sheets, loaded when the scene is made (before create): the five decoration
// sheets by category, the controls sheet "song3/images/ui.png" with its frame names and the
// inside/outside buttons' sheet (drawn at full size, where the controls are drawn at half).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/named_sheet.hpp"

namespace app::song3 {

struct song3Sheets {
  static constexpr std::string_view uiSheetPath = "song3/images/ui.png";
  static constexpr std::string_view sceneButtonsSheetPath = "song3/images/scenebuttons.png";

  /// The decoration sheets in tab order (empty when a sheet is missing; a log line said so).
  std::array<engine::NamedSheet, 5> items{};
  /// The controls sheet: tabs, box frame, arrows, by frame name.
  engine::NamedSheet ui;
  /// The inside/outside buttons and their pressed looks, by frame name.
  engine::NamedSheet sceneButtons;

  /// Loads all seven; a missing sheet logs and stays empty.
  static song3Sheets load();
  /// The pictures of the seven sheets (for decoding them ahead).
  static std::vector<std::string> pictures();
  /// The sheet of category `number` (1 to 5), or null.
  const engine::SpriteSheetPtr& sheetOf(int number) const;
  /// Number of pictures of category `number` (0 when its sheet is missing).
  int frameCount(int number) const;
};

}  // namespace app::song3
