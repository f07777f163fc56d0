#pragma once
// The atlas writer for skeleton rigs: regions drawn from recipes, packed untrimmed and without
// rotation, written as PNG page(s) with "@2x" twins and an atlas text in the common format:
//
//   <blank line>
//   frosty.png
//   size: 1024,512
//   format: RGBA8888
//   filter: Linear,Linear
//   repeat: none
//   hat-1
//     rotate: false
//     xy: 2, 2
//     size: 120, 80
//     orig: 120, 80
//     offset: 0, 0
//     index: -1
//
//   writeAtlas(ctx, {.folder = "song1/frosty", .name = "frosty", .regions = {...}});
// writes "song1/frosty/frosty.atlas", "frosty.png" and "frosty@2x.png" (more pages, "frosty2.png"
// and so on, only when the regions do not fit one page of `maxPage`). Page size 0 picks the
// smallest power-of-two page that holds the regions. Region sizes and the page size in the text
// are in 1x units; the @2x page is exactly double. Duplicate or empty names throw, and so do
// regions whose drawing is cut by their box's edge where `runsOff` does not allow it
// (kit/edges.hpp): an arm's shoulder end hidden under the body may run off, a hat's brim may not.

#include <string>
#include <vector>

#include "kit/canvas.hpp"
#include "kit/edges.hpp"
#include "studio.hpp"

namespace assetgen::kit {

struct Region {
  std::string name;
  int width = 0, height = 0;  ///< size in units
  Recipe draw;
  Edges runsOff = Edges::none;  ///< edges the drawing continues past on purpose (joints, strings)
};

struct AtlasSpec {
  std::string folder;  ///< e.g. "song1/frosty" (pages and the .atlas go here)
  std::string name;    ///< e.g. "frosty": "frosty.atlas", "frosty.png"
  std::vector<Region> regions;
  int pageWidth = 0, pageHeight = 0;  ///< 0 = smallest power of two that fits
  int maxPage = 2048;
  int gutter = 2;
};

struct PlacedRegion {
  std::string name;
  std::string page;  ///< PNG file name of its page
  int x = 0, y = 0, width = 0, height = 0;
};

/// Renders, packs and writes the atlas; returns the regions as placed, in the given order.
std::vector<PlacedRegion> writeAtlas(const Context& ctx, const AtlasSpec& spec);

}  // namespace assetgen::kit
