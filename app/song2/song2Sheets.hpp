#pragma once
// Song 2's four sprite sheets, loaded when the scene is made (before create): the icons of the
// strip and the three sheets of note pictures, with their frames by name. A note picture is taken
// from the first instrument sheet that holds its name (sheetOfFrame).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/shapes.hpp"
#include "engine/gfx/sheet.hpp"

namespace app::song2 {

/// One sheet with its descriptor (either empty when the files are missing: a log line said so).
struct namedSheet {
  engine::SpriteSheetPtr sheet;
  std::optional<engine::SheetDescriptor> info;
  /// The number of a named frame, or nothing.
  std::optional<int> frameOf(std::string_view name) const;
};

struct song2Sheets {
  static constexpr std::string_view iconsPath = "song2/images/icons.png";
  /// "song2/images/instruments-0.png" … "-2.png".
  static std::string instrumentsPath(int number);

  namedSheet icons;
  std::array<namedSheet, 3> instruments{};

  /// Loads all four; a missing sheet logs and stays empty.
  static song2Sheets load();
  /// The number (0, 1 or 2) of the first instrument sheet holding `frame`, or nothing.
  std::optional<int> sheetOfFrame(std::string_view frame) const;
  /// A sprite of a note picture, ribbon or garland found by sheetOfFrame; a picture that no sheet
  /// holds gives an empty sprite and one log line naming it.
  engine::SpritePtr instrumentSprite(std::string_view frame) const;
  /// A sprite of the strip's icon of that name (empty, with a log line, when missing).
  engine::SpritePtr iconSprite(std::string_view name) const;
};

}  // namespace app::song2
