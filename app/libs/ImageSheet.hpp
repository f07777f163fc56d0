#pragma once
// ImageSheet: an atlas for the skeleton runtime made from a sprite-sheet descriptor and its
// texture instead of an atlas file, so that a rig can take its pictures from a scene's sheet
// (song 4's penguins from "song4/images/scene.png").

#include <functional>
#include <string>
#include <string_view>

#include "engine/gfx/sheet.hpp"
#include "engine/skeleton/atlas.hpp"

namespace app {

class ImageSheet {
 public:
  /// Loads the page picture of a texture path (the runtime's image loader); null when missing.
  using ImageLoader =
      std::function<std::shared_ptr<engine::skeleton::PageImage>(std::string_view texturePath)>;

  /// One page (the texture, sized `sheetContentWidth` x `sheetContentHeight`) and one region per
  /// frame name of `imageSheetInfo`, named without the sub-folder prefix when one is given
  /// ("penguin1" turns "penguin1/images/body" into "images/body"). Throws std::runtime_error
  /// "imageSheetInfo cannot be nil." / "imageSheet cannot be nil." when either is missing, and a
  /// SkeletonError when the picture cannot be loaded or a frame number is out of range.
  static ImageSheet create(const engine::SheetDescriptor* imageSheetInfo, std::string_view imageSheet,
                           const ImageLoader& imageLoader, std::string_view imageSheetSubdir = "");

  /// The first region of that name, or null (valid while this ImageSheet lives).
  const engine::skeleton::AtlasRegion* findRegion(std::string_view name) const {
    return atlas_.findRegion(name);
  }
  const engine::skeleton::Atlas& atlas() const { return atlas_; }

  /// "penguin1", "/penguin1/" → "penguin1/"; "" stays "".
  static std::string normalizeSubdir(std::string_view subdir);

 private:
  engine::skeleton::Atlas atlas_;
};

}  // namespace app
