/*
 * Loads the controls sheet in two steps, descriptor then image, and looks up its frames by name.
 */
#include "app/song1/song1Sheets.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace app::song1 {

song1Sheets song1Sheets::load() {
  song1Sheets sheets;
  sheets.uiInfo = engine::loadSheetDescriptor("song1/images/ui.json");
  // Without a descriptor there are no frames to cut, so ui stays empty too.
  if (sheets.uiInfo) sheets.ui = engine::newImageSheet(uiSheetPath, sheets.uiInfo->getSheet());
  return sheets;
}

int song1Sheets::uiFrame(std::string_view name) const {
  if (uiInfo)
    if (auto frame = uiInfo->getFrameIndex(name)) return *frame;
  engine::log("song1: no frame \"" + std::string(name) + "\" in " + std::string(uiSheetPath));
  return 0;
}

}  // namespace app::song1
