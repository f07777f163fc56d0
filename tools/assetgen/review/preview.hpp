#pragma once
// Scene previews for review: a few pictures and sheet frames of the generated tree composed as
// a scene places them (content units, 960 x 640 with the 1140 x 720 background around it), so
// that sizes and placements can be judged together. Written with the contact sheets.
//
//   ASSETGEN_PREVIEW({.name = "menu", .layers = {
//       {.picture = "menu/images/bg.jpg", .x = 480, .y = 320, .width = 1140, .height = 720},
//       {.picture = "menu/images/menu.png", .frame = "1", .x = 240, .y = 160}}});

#include <string>
#include <vector>

#include "studio.hpp"  // ASSETGEN_CONCAT

namespace assetgen::kit {

struct PreviewLayer {
  std::string picture;           ///< a PNG/JPEG of the tree, or a sheet texture when `frame` is set
  std::string frame;             ///< frame name of the sheet whose descriptor lies beside `picture`
  double x = 0, y = 0;           ///< centre, content units
  double scale = 1;              ///< for frames: display scale
  double width = 0, height = 0;  ///< for pictures (and frames filling a rectangle): shown size
  double alpha = 1;
};

struct Preview {
  std::string name;
  std::vector<PreviewLayer> layers;
};

/// Adds a preview (from static registrars, see ASSETGEN_PREVIEW).
void registerPreview(Preview preview);
/// Every registered preview.
const std::vector<Preview>& previews();

struct PreviewRegistrar {
  explicit PreviewRegistrar(Preview p) { registerPreview(std::move(p)); }
};

}  // namespace assetgen::kit

#define ASSETGEN_PREVIEW(...)                                                \
  static ::assetgen::kit::PreviewRegistrar ASSETGEN_CONCAT(assetgenPreview_, \
                                                           __LINE__)(::assetgen::kit::Preview __VA_ARGS__)
