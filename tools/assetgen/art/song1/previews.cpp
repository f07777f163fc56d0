// Review picture of song 1: the snowy landscape with the picker's arrows and the scene's
// buttons, composed as the scene places them on a 960 x 640 screen (see review/preview.hpp).

#include "review/preview.hpp"

namespace assetgen::art {
namespace {

using kit::PreviewLayer;

// The screen's height and half its width; y grows downwards, so kBottom is the lower edge.
constexpr double kBottom = 640, kHalfW = 480;
const char* const kUi = "song1/images/ui.png";

PreviewLayer frame(const char* name, double x, double y, double scale) {
  return {.picture = kUi, .frame = name, .x = x, .y = y, .scale = scale};
}

std::vector<PreviewLayer> song1() {
  // Heights in units for pictures 1140 wide, at 1296 px to 720 units. bg2 is first scaled from its
  // 1715 px reference to 2048: 512 becomes about 611 px, or 340 units; bg1's 381 px give about
  // 212.
  const double bg2H = 512 * (2048.0 / 1715) / 1296 * 720, bg1H = 381.0 / 1296 * 720;
  // The picker list is 416 high and runs from y 92 to 508. Positions are centres, so an arrow 150
  // * 0.55 = 82.5 high with a gap of 5 goes at 92 - 5 - 41.25 = 45.75.
  const double arrowScale = 110.0 / 200, listTop = 320 - 20 - 0.65 * 640 / 2,
               listBottom = listTop + 0.65 * 640;
  return {
      {.picture = "song1/images/bg2.png",
       .x = kHalfW,
       .y = kBottom - 135 - bg2H / 2,
       .width = 1140,
       .height = bg2H},
      {.picture = "song1/images/bg1.png",
       .x = kHalfW,
       .y = kBottom - bg1H / 2,
       .width = 1140,
       .height = bg1H},
      frame("arrow", 90 + 70, listTop - 5 - 150 * arrowScale / 2, arrowScale),
      frame("arrow", 960 - 90 - 70, listTop - 5 - 150 * arrowScale / 2, arrowScale),
      frame("arrow-over", 90 + 70, listBottom + 5 + 150 * arrowScale / 2, arrowScale),
      frame("done", kHalfW + 0.17 * 960, 5 + 180 * 0.6 / 2, 0.6),
      frame("new", kHalfW, 5 + 180 * 0.6 / 2, 0.6),
      frame("zoomin", kHalfW + 0.3 * 960, 320 - 120, 0.75),
      frame("zoomout", kHalfW + 0.3 * 960, 320 + 120, 0.75),
      {.picture = "menu/images/menu.png", .frame = "home", .x = 32, .y = 32},
  };
}

ASSETGEN_PREVIEW({.name = "song1", .layers = song1()});

}  // namespace
}  // namespace assetgen::art
