/*
 * Turns each page of an atlas text into one sprite-sheet descriptor, shared by the page map and
 * the image lookup.
 */
#include "app/libs/atlasToSheets.hpp"

#include "app/libs/atlasSheetText.hpp"

namespace app::atlasToSheets {

Sheets getSheets(std::string_view atlasText) {
  Sheets result;
  for (atlasSheetText::Page& page : atlasSheetText::read(atlasText)) {
    engine::SheetOptions sheet;
    sheet.sheetContentWidth = page.width;
    sheet.sheetContentHeight = page.height;
    std::map<std::string, int, std::less<>> frameIndex;
    for (const atlasSheetText::Image& image : page.images) {
      sheet.frames.push_back({.x = image.x, .y = image.y, .width = image.width, .height = image.height});
      // Taken after the push, so frames count from 1; a repeated name keeps its last frame.
      frameIndex[image.name] = static_cast<int>(sheet.frames.size());
    }
    auto descriptor = std::make_shared<PageSheet>(std::move(sheet), std::move(frameIndex));
    descriptor->name = page.name;
    for (const atlasSheetText::Image& image : page.images) result.lookup[image.name] = descriptor;
    // Moved last, since the lookup loop above copies this pointer.
    result.pages[page.name] = std::move(descriptor);
  }
  return result;
}

}  // namespace app::atlasToSheets
