/*
 * Loads song 3's sheets and hands them out by category number, keeping items and pictures in the
 * order of the `categories` table.
 */
#include "app/song3/song3Sheets.hpp"

#include "app/song3/song3Categories.hpp"

namespace app::song3 {

song3Sheets song3Sheets::load() {
  song3Sheets sheets;
  for (size_t i = 0; i < categories.size(); ++i) sheets.items[i] = engine::NamedSheet::load(categories[i].texture);
  sheets.ui = engine::NamedSheet::load(uiSheetPath);
  sheets.sceneButtons = engine::NamedSheet::load(sceneButtonsSheetPath);
  return sheets;
}

std::vector<std::string> song3Sheets::pictures() {
  std::vector<std::string> paths;
  for (const auto& c : categories) paths.emplace_back(c.texture);
  paths.emplace_back(uiSheetPath);
  paths.emplace_back(sceneButtonsSheetPath);
  return paths;
}

const engine::SpriteSheetPtr& song3Sheets::sheetOf(int number) const {
  // The result is a reference, so the null answer needs an object that outlives the call. Number 1
  // is items[0]; 0 and 6 give `none`, and frameCount then gives 0.
  static const engine::SpriteSheetPtr none;
  if (number < 1 || number > static_cast<int>(items.size())) return none;
  return items[static_cast<size_t>(number - 1)].sheet();
}

int song3Sheets::frameCount(int number) const {
  const auto& sheet = sheetOf(number);
  return sheet ? sheet->frameCount() : 0;
}

}  // namespace app::song3
