#pragma once
// Song 2's four sprite sheets, loaded when the scene is made (before create): the icons of the
// strip and the three sheets of note pictures. A note picture is taken from the first instrument
// sheet that holds its name (sheetOfFrame).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/shapes.hpp"
#include "engine/gfx/named_sheet.hpp"

namespace app::song2 {

struct song2Sheets {
  static constexpr std::string_view iconsPath = "song2/images/icons.png";
  /// "song2/images/instruments-0.png" … "-2.png".
  static std::string instrumentsPath(int number);

  engine::NamedSheet icons;
  std::array<engine::NamedSheet, 3> instruments{};

  /// Loads all four; a missing sheet logs and stays empty.
  static song2Sheets load();
  /// The number (0, 1 or 2) of the first instrument sheet holding `frame`, or nothing (and a log
  /// line naming the frame).
  std::optional<int> sheetOfFrame(std::string_view frame) const;
  /// A sprite of a note picture, ribbon or garland from the sheet sheetOfFrame finds; a picture
  /// that no sheet holds gives an empty sprite, so the note still hangs and plays.
  engine::SpritePtr instrumentSprite(std::string_view frame) const;
  /// A sprite of the strip's icon of that name (empty, with a log line, when missing).
  engine::SpritePtr iconSprite(std::string_view name) const;
};

}  // namespace app::song2
