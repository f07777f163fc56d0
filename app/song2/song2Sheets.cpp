#include "app/song2/song2Sheets.hpp"

#include "engine/core/log.hpp"

namespace app::song2 {

namespace {

namedSheet loadNamed(std::string_view texture) {
  namedSheet named;
  std::string descriptor(texture);
  descriptor.replace(descriptor.size() - 4, 4, ".json");
  named.info = engine::loadSheetDescriptor(descriptor);
  if (named.info) named.sheet = engine::newImageSheet(texture, named.info->getSheet());
  return named;
}

// An empty sprite stands in for a missing picture, so the note still hangs and plays.
engine::SpritePtr missing(std::string_view what, std::string_view frame) {
  engine::log("song2: no " + std::string(what) + " frame \"" + std::string(frame) + "\"");
  return engine::Sprite::create(nullptr, 1);
}

}  // namespace

std::optional<int> namedSheet::frameOf(std::string_view name) const {
  if (!info) return std::nullopt;
  return info->getFrameIndex(name);
}

std::string song2Sheets::instrumentsPath(int number) {
  return "song2/images/instruments-" + std::to_string(number) + ".png";
}

song2Sheets song2Sheets::load() {
  song2Sheets sheets;
  sheets.icons = loadNamed(iconsPath);
  for (int i = 0; i < 3; ++i) sheets.instruments[static_cast<size_t>(i)] = loadNamed(instrumentsPath(i));
  return sheets;
}

std::optional<int> song2Sheets::sheetOfFrame(std::string_view frame) const {
  for (int i = 0; i < 3; ++i)
    if (instruments[static_cast<size_t>(i)].frameOf(frame)) return i;
  return std::nullopt;
}

engine::SpritePtr song2Sheets::instrumentSprite(std::string_view frame) const {
  const auto number = sheetOfFrame(frame);
  if (!number) return missing("instrument", frame);
  const auto& named = instruments[static_cast<size_t>(*number)];
  return engine::Sprite::create(named.sheet, *named.frameOf(frame));
}

engine::SpritePtr song2Sheets::iconSprite(std::string_view name) const {
  const auto frame = icons.frameOf(name);
  if (!frame) return missing("icon", name);
  return engine::Sprite::create(icons.sheet, *frame);
}

}  // namespace app::song2
