#pragma once
// The line-by-line reading of an atlas text that atlasToSheets turns into sprite-sheet
// descriptors: pages with their size and the rectangles of their images, nothing else.

#include <string>
#include <string_view>
#include <vector>

namespace app::atlasSheetText {

/// One image of a page: its name and rectangle in the page (pixels, y down).
struct Image {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

/// One page: its PNG file name, its size and its images in atlas order.
struct Page {
  std::string name;
  int width = 0, height = 0;
  std::vector<Image> images;
};

/// Reads the pages of an atlas text. Rotation and trimming are not read. Throws
/// std::runtime_error with "Atlas must specify page width/height. Please export to the latest
/// atlas format" or "Invalid line: " and the line.
std::vector<Page> read(std::string_view text);

}  // namespace app::atlasSheetText
