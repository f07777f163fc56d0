#pragma once
// atlasToSheets: sprite-sheet descriptors made from a skeleton's atlas text, so that the very
// images of a rig can be shown as ordinary sprites (song 1's body-part buttons).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/sheet.hpp"

namespace app::atlasToSheets {

/// The descriptor of one atlas page, with `name`: the page's PNG file name.
struct PageSheet : engine::SheetDescriptor {
  using engine::SheetDescriptor::SheetDescriptor;
  std::string name;
};

/// What getSheets returns: every page by its name, and `lookup` from image name to its page.
struct Sheets {
  std::map<std::string, std::shared_ptr<const PageSheet>, std::less<>> pages;
  std::map<std::string, std::shared_ptr<const PageSheet>, std::less<>> lookup;
};

/// Reads an atlas text line by line (rotation and trimming ignored: such an atlas has to be
/// packed without them). Throws std::runtime_error "Atlas must specify page width/height. Please
/// export to the latest atlas format" or "Invalid line: <line>".
Sheets getSheets(std::string_view atlasText);

}  // namespace app::atlasToSheets
