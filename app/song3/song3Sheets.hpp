#pragma once
// Song 3's six sprite sheets, loaded when the scene is made (before create): the five decoration
// sheets by category and the controls sheet "song3/images/ui.png" with its frame names.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sheet.hpp"

namespace app::song3 {

struct song3Sheets {
  /// The decoration sheets in tab order (null when a sheet is missing; a log line said so).
  std::array<engine::SpriteSheetPtr, 5> items{};
  /// The controls sheet and its descriptor.
  engine::SpriteSheetPtr ui;
  std::optional<engine::SheetDescriptor> uiInfo;

  /// Loads all six; a missing sheet logs and leaves its slot empty.
  static song3Sheets load();
  /// The pictures of the six sheets (for decoding them ahead).
  static std::vector<std::string> pictures();
  /// The sheet of category `number` (1 to 5), or null.
  const engine::SpriteSheetPtr& sheetOf(int number) const;
  /// Number of pictures of category `number` (0 when its sheet is missing).
  int frameCount(int number) const;
  /// The number of a named frame of the controls sheet, or 0 (and a log line) when missing.
  int uiFrame(std::string_view name) const;
};

}  // namespace app::song3
