/*
 * Loads the four sheets by path and turns frame names into sprites or sizes for the scene's parts.
 */
#include "app/song4/song4Sheets.hpp"

namespace app::song4 {

song4Sheets song4Sheets::load() {
  return {.scene = engine::NamedSheet::load(scenePath),
          .bowsToys = engine::NamedSheet::load("song4/images/bowstoys.png"),
          .wrapsRibbons = engine::NamedSheet::load("song4/images/wrapsribbons.png"),
          .houses = engine::NamedSheet::load("song4/images/houses.png")};
}

engine::SpritePtr spriteOf(const engine::NamedSheet& sheet, std::string_view frame) {
  return engine::Sprite::create(sheet.sheet(), sheet.frame(frame));
}

std::pair<float, float> shownSize(const engine::NamedSheet& sheet, std::string_view frame) {
  // frameRect returns null for an unknown name; a size of zero lets callers go on without a check.
  const auto* f = sheet.frameRect(frame);
  if (!f) return {0.0f, 0.0f};
  return {static_cast<float>(f->shownWidth()), static_cast<float>(f->shownHeight())};
}

}  // namespace app::song4
