#include "app/song4/song4Sheets.hpp"

#include "engine/core/log.hpp"

namespace app::song4 {

namespace {

std::string descriptorOf(std::string_view texture) {
  std::string path(texture);
  return path.substr(0, path.size() - 4) + ".json";  // "x.png" → "x.json"
}

}  // namespace

namespace {
const engine::SheetFrame* frameOf(const namedSheet& s, int number) {
  return s.sheet ? s.sheet->frame(number) : nullptr;
}
}  // namespace

namedSheet namedSheet::load(std::string_view texturePath) {
  namedSheet s;
  s.texturePath = std::string(texturePath);
  s.info = engine::loadSheetDescriptor(descriptorOf(texturePath));
  if (s.info) s.sheet = engine::newImageSheet(texturePath, s.info->getSheet());
  return s;
}

int namedSheet::frame(std::string_view name) const {
  if (info)
    if (auto number = info->getFrameIndex(name)) return *number;
  engine::log("song4: no frame \"" + std::string(name) + "\" in " + texturePath);
  return 0;
}

std::pair<float, float> namedSheet::frameSize(std::string_view name) const {
  const auto* f = frameOf(*this, frame(name));
  if (!f) return {0.0f, 0.0f};
  return {static_cast<float>(f->shownWidth()), static_cast<float>(f->shownHeight())};
}

engine::SpritePtr namedSheet::sprite(std::string_view name) const {
  return engine::Sprite::create(sheet, frame(name));
}

song4Sheets song4Sheets::load() {
  return {.scene = namedSheet::load(scenePath),
          .bowsToys = namedSheet::load("song4/images/bowstoys.png"),
          .wrapsRibbons = namedSheet::load("song4/images/wrapsribbons.png"),
          .houses = namedSheet::load("song4/images/houses.png")};
}

}  // namespace app::song4
