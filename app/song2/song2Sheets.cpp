/*
 * Loads the strip's icons and the three note picture sheets, and makes sprites by frame name,
 * searching the note sheets in order.
 */
#include "app/song2/song2Sheets.hpp"

namespace app::song2 {

std::string song2Sheets::instrumentsPath(int number) {
  return "song2/images/instruments-" + std::to_string(number) + ".png";
}

song2Sheets song2Sheets::load() {
  song2Sheets sheets;
  sheets.icons = engine::NamedSheet::load(iconsPath);
  for (int i = 0; i < 3; ++i) sheets.instruments[static_cast<size_t>(i)] = engine::NamedSheet::load(instrumentsPath(i));
  return sheets;
}

std::optional<int> song2Sheets::sheetOfFrame(std::string_view frame) const {
  const auto* found = engine::sheetOfFrame(instruments, frame);
  if (!found) return std::nullopt;
  // The search returns a pointer into instruments, so its distance from the first element is the
  // sheet's number.
  return static_cast<int>(found - instruments.data());
}

engine::SpritePtr song2Sheets::instrumentSprite(std::string_view frame) const {
  const auto number = sheetOfFrame(frame);
  // Without a sheet number there is nothing to index, so the sprite is made with no sheet.
  if (!number) return engine::Sprite::create(nullptr, 0);
  const auto& named = instruments[static_cast<size_t>(*number)];
  return engine::Sprite::create(named.sheet(), named.frame(frame));
}

engine::SpritePtr song2Sheets::iconSprite(std::string_view name) const {
  return engine::Sprite::create(icons.sheet(), icons.frame(name));
}

}  // namespace app::song2
