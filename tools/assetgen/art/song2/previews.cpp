// Review picture of song 2: the night landscape with the angel's notes and the icon strip,
// composed as the scene places them on a 960 x 640 screen (see review/preview.hpp).

#include <string>

#include "review/preview.hpp"

namespace assetgen::art {
namespace {

using kit::PreviewLayer;

// Builds two layer lists on one shared night landscape; they differ in the notes' sheet, name
// prefix and positions. Positions are layer centres in screen units with y growing downwards, so
// 640 is the bottom edge and 480 the middle. band() puts the landscape first, then nine notes,
// then the icons, and each registration at the end of the file takes one such list.
constexpr double kBottom = 640, kHalfW = 480;

// Takes the bottom edge and turns it into a centre: height 285 with bottom 572 gives y = 429.5.
// The width of 1140 overhangs the 960 screen by 90 on each side.
PreviewLayer backdrop(const std::string& path, double height, double bottom) {
  return {.picture = path, .x = kHalfW, .y = bottom - height / 2, .width = 1140, .height = height};
}
PreviewLayer picture(const std::string& path, double x, double y, double w, double h) {
  return {.picture = path, .x = x, .y = y, .width = w, .height = h};
}
PreviewLayer frame(const std::string& sheet, const std::string& name, double x, double y, double scale) {
  return {.picture = sheet, .frame = name, .x = x, .y = y, .scale = scale};
}

// posX, posY and lineY must each hold at least nine values, because the note loop reads indices 0
// to 8.
std::vector<PreviewLayer> band(const std::string& sheet, const std::string& prefix, const double* posX,
                               const double* posY, const double* lineY) {
  std::vector<PreviewLayer> l = {
      backdrop("song2/images/bg.jpg", 1140 * 1296 / 2048.0, kBottom),
      picture("song2/images/moon.png", kHalfW + 3, kBottom + 150 - 489 * 0.8 / 2, 512 * 0.8, 489 * 0.8),
      backdrop("song2/images/bg-3.png", 1140 * 512 / 2048.0, kBottom - 68),
      backdrop("song2/images/bg-2.png", 1140 * 256 / 2048.0, kBottom - 75),
      picture("song2/images/bg-tree-left.png", kHalfW - 524, kBottom - 179, 256, 239),
      picture("song2/images/bg-tree-right.png", kHalfW + 507, kBottom - 147, 256, 234),
      backdrop("song2/images/bg-1.png", 1140 * 256 / 2048.0, kBottom),
  };
  for (int n = 1; n <= 9; ++n) {
    // Notes shrink along the row, from 0.7 for n = 1 to 0.5 for n = 9, while the pictures cycle 1,
    // 2, 3.
    const double scale = 0.5 * (1.45 - 0.05 * n);
    // posY is a fraction measured from the bottom, hence 1 - posY; lineY then moves the centre
    // down. The first violin lands at y = 0.119 * 640 + 145 = 221.16.
    l.push_back(frame(sheet, prefix + std::to_string((n - 1) % 3 + 1), posX[n - 1] * 960,
                      (1 - posY[n - 1]) * 640 + lineY[n - 1], scale));
  }
  const char* icons[] = {"angel",  "banjo",      "bells", "bongo", "candycane", "cats",
                         "chimes", "decoration", "dogs",  "harps", "piano"};
  // Eleven icons at a pitch of 90 run from x = 50 to 950; a twelfth would be centred at 1040, off
  // the screen.
  for (int i = 0; i < 11; ++i)
    l.push_back(
        frame("song2/images/icons.png", icons[i], 50 + 90 * i, kBottom - 110 + 100 - 220 * 0.35 / 2, 0.35));
  return l;
}

const double kViolinX[9] = {0.059, 0.165, 0.276, 0.392, 0.498, 0.607, 0.723, 0.828, 0.939};
const double kViolinY[9] = {0.881, 0.758, 0.903, 0.886, 0.755, 0.905, 0.886, 0.764, 0.902};
// The offsets repeat every three notes, in step with the picture cycle, so each violin picture
// keeps its own offset.
const double kViolinLine[9] = {145, 155, 136, 145, 155, 136, 145, 155, 136};
const double kCatX[9] = {0.081, 0.206, 0.273, 0.412, 0.529, 0.6, 0.731, 0.862, 0.915};
const double kCatY[9] = {0.653, 0.819, 0.628, 0.747, 0.869, 0.625, 0.759, 0.85, 0.663};
const double kNone[9] = {};

ASSETGEN_PREVIEW({.name = "song2-violins",
                  .layers = band("song2/images/instruments-0.png", "violin-", kViolinX, kViolinY,
                                 kViolinLine)});
ASSETGEN_PREVIEW({.name = "song2-cats",
                  .layers = band("song2/images/instruments-2.png", "cat-", kCatX, kCatY, kNone)});

}  // namespace
}  // namespace assetgen::art
