/*
 * Builds a skeleton atlas in memory from a sprite sheet. The sheet's texture becomes the single
 * page, and every named frame becomes a region on it with the frame's position and size. Bad input
 * throws before anything is returned, so a caller never holds a half-filled atlas.
 */
#include "app/libs/ImageSheet.hpp"

#include <cstdlib>
#include <stdexcept>

#include "engine/skeleton/error.hpp"

namespace app {

using engine::skeleton::AtlasPage;
using engine::skeleton::AtlasRegion;
using engine::skeleton::SkeletonError;

// Strips at most one slash from each end and then adds one at the back. A lone "/" ends up empty,
// which means no prefix.
std::string ImageSheet::normalizeSubdir(std::string_view subdir) {
  if (!subdir.empty() && subdir.front() == '/') subdir.remove_prefix(1);
  if (!subdir.empty() && subdir.back() == '/') subdir.remove_suffix(1);
  if (subdir.empty()) return {};
  return std::string(subdir) + "/";
}

ImageSheet ImageSheet::create(const engine::SheetDescriptor* imageSheetInfo, std::string_view imageSheet,
                              const ImageLoader& imageLoader, std::string_view imageSheetSubdir) {
  if (!imageSheetInfo) throw std::runtime_error("imageSheetInfo cannot be nil.");
  if (imageSheet.empty()) throw std::runtime_error("imageSheet cannot be nil.");
  const engine::SheetOptions& sheet = imageSheetInfo->getSheet();
  if (sheet.sheetContentWidth <= 0 || sheet.sheetContentHeight <= 0)
    throw SkeletonError(std::string(imageSheet) + ": the sheet has no content size");

  ImageSheet result;
  AtlasPage page;
  page.name = std::string(imageSheet);
  page.width = sheet.sheetContentWidth;
  page.height = sheet.sheetContentHeight;
  // Without a loader the page keeps its name and size but has no picture, which is enough for
  // looking up regions.
  if (imageLoader) {
    page.image = imageLoader(imageSheet);
    if (!page.image) throw SkeletonError(std::string(imageSheet) + ": picture could not be loaded");
  }
  auto added = result.atlas_.addPage(std::move(page));

  std::string prefix = normalizeSubdir(imageSheetSubdir);
  for (const auto& [frameName, number] : imageSheetInfo->frameIndex()) {
    // Frame numbers count from 1: with 3 frames, 1 to 3 are valid and number 3 reads index 2. The
    // check has to come before that read.
    if (number < 1 || number > static_cast<int>(sheet.frames.size()))
      throw SkeletonError(std::string(imageSheet) + ": frame " + std::to_string(number) + " of '" +
                          frameName + "' does not exist");
    const engine::SheetFrame& frame = sheet.frames[static_cast<size_t>(number - 1)];
    AtlasRegion region;
    // Frames of other sub-folders keep their full names, so a rig never finds them.
    region.name =
        !prefix.empty() && frameName.starts_with(prefix) ? frameName.substr(prefix.size()) : frameName;
    region.page = added;
    region.x = frame.x;
    region.y = frame.y;
    // A frame's width or height may be negative, and the region takes its magnitude. The original
    // size is set to the same values, so the region counts as untrimmed.
    region.width = std::abs(frame.width);
    region.height = std::abs(frame.height);
    region.originalWidth = region.width;
    region.originalHeight = region.height;
    result.atlas_.addRegion(std::move(region));
  }
  return result;
}

}  // namespace app
