#include "app/song3/song3Sheets.hpp"

#include <string>

#include "app/song3/song3Categories.hpp"
#include "engine/core/log.hpp"

namespace app::song3 {

namespace {

constexpr std::string_view uiSheetPath = "song3/images/ui.png";

std::string descriptorOf(std::string_view texture) {
  std::string path(texture);
  return path.substr(0, path.size() - 4) + ".json";  // "x.png" → "x.json"
}

}  // namespace

song3Sheets song3Sheets::load() {
  song3Sheets sheets;
  for (size_t i = 0; i < categories.size(); ++i)
    sheets.items[i] = engine::loadSpriteSheet(categories[i].texture);
  sheets.uiInfo = engine::loadSheetDescriptor(descriptorOf(uiSheetPath));
  if (sheets.uiInfo) sheets.ui = engine::newImageSheet(uiSheetPath, sheets.uiInfo->getSheet());
  return sheets;
}

std::vector<std::string> song3Sheets::pictures() {
  std::vector<std::string> paths;
  for (const auto& c : categories) paths.emplace_back(c.texture);
  paths.emplace_back(uiSheetPath);
  return paths;
}

const engine::SpriteSheetPtr& song3Sheets::sheetOf(int number) const {
  static const engine::SpriteSheetPtr none;
  if (number < 1 || number > static_cast<int>(items.size())) return none;
  return items[static_cast<size_t>(number - 1)];
}

int song3Sheets::frameCount(int number) const {
  const auto& sheet = sheetOf(number);
  return sheet ? sheet->frameCount() : 0;
}

int song3Sheets::uiFrame(std::string_view name) const {
  if (uiInfo)
    if (auto frame = uiInfo->getFrameIndex(name)) return *frame;
  engine::log("song3: no frame \"" + std::string(name) + "\" in " + std::string(uiSheetPath));
  return 0;
}

}  // namespace app::song3
