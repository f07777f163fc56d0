// Scene previews of the menu, the parents area and song 3: the generated pictures placed as the
// scenes place them, for judging sizes together (see review/preview.hpp).

#include <string>

#include "review/preview.hpp"

namespace assetgen {
namespace {
using kit::PreviewLayer;

// Sized by `scale` alone: width and height keep the defaults of `PreviewLayer`, unlike `picture`,
// which sets both and names no frame.
PreviewLayer frame(std::string sheet, std::string name, double x, double y, double scale = 1) {
  return {.picture = std::move(sheet), .frame = std::move(name), .x = x, .y = y, .scale = scale};
}
PreviewLayer picture(std::string path, double x, double y, double w, double h) {
  return {.picture = std::move(path), .x = x, .y = y, .width = w, .height = h};
}

// The caption's x is 480 plus half its scaled width: 237 * 1.1 / 2 = 130.35, so 610.35. If its
// scale changes, the 1.1 inside the sum has to change with it.
ASSETGEN_PREVIEW(
    {.name = "menu",
     .layers = {picture("menu/images/bg.jpg", 480, 320, 1140, 720),
                frame("menu/images/menu.png", "4", 720, 480), frame("menu/images/menu.png", "3", 240, 480),
                frame("menu/images/menu.png", "2", 720, 160), frame("menu/images/menu.png", "1", 240, 160),
                frame("menu/images/menu.png", "hold3seconds", 480 + 237 * 1.1 / 2, 35, 1.1)}});

ASSETGEN_PREVIEW({.name = "parents",
                  .layers = {picture("menu/images/bg.jpg", 480, 320, 1140, 720),
                             picture("images/parents/bg.png", 480, 320, 1040 * 0.73, 836 * 0.73),
                             frame("images/parent.png", "mail", 700, 65 + 52, 0.8),
                             frame("images/parent.png", "moregames", 260, 65 + 52, 0.8),
                             frame("images/parent.png", "rating", 480, 65 + 52, 0.8),
                             frame("images/parent.png", "close", 840, 50)}});

// One layer list serves both scenes; `outside` changes just the background, the tree and the
// button that switches scenes.
std::vector<PreviewLayer> song3(bool outside) {
  const std::string ui = "song3/images/ui.png";
  std::vector<PreviewLayer> l = {
      picture(outside ? "song3/images/bg-outside.png" : "song3/images/bg-inside.jpg", 480, 320, 1140, 720),
      picture(outside ? "song3/images/tree-outside.png" : "song3/images/tree-inside.png", 480, 340, 530.88,
              573.44),
      frame("song3/images/lights.png", "lights-1-glow", 480, 320, 0.6),
      frame("song3/images/treewraps.png", "ribbon-1", 480, 320, 0.7),
      frame("song3/images/treetops.png", "1", 480, 60, 0.625),
      frame("song3/images/ornaments.png", "3", 430, 200, 0.75),
      frame("song3/images/ornaments.png", "9", 560, 300, 0.75),
      frame("song3/images/ornaments.png", "14", 360, 420, 0.75),
      frame("song3/images/ornaments.png", "28", 500, 460, 0.75),
      frame("song3/images/gifts.png", "1", 380, 560, 0.4),
      frame("song3/images/gifts.png", "5", 580, 580, 0.4),
      frame(ui, "box-scroll", 880, 320, 0.5),
      frame(ui, "arrow-up", 880, 30, 0.5),
      frame(ui, "arrow-down", 880, 610, 0.5),
  };
  for (int i = 1; i <= 5; ++i) {
    // Five boxes 120 apart, centred on 320: i = 1 gives y = 80, i = 3 gives 320 and i = 5 gives
    // 560.
    const double y = 320 + (i - 3) * 120;
    // The first category gets the white box, the other four the black one, and the icon follows at
    // the same point.
    l.push_back(frame(ui, i == 1 ? "icon-box-white" : "icon-box-black", 80, y, 0.5));
    const char* icons[] = {"icon-ornaments", "icon-lights", "icon-treewrap", "icon-treetop", "icon-gifts"};
    // `i` counts from 1, hence `i - 1`; the array needs as many names as the loop has rounds.
    l.push_back(frame(ui, icons[i - 1], 80, y, 0.5));
  }
  // The scroll box's contents, ornament frames "1" to "5" at y = 105, 205, 305, 405 and 505, in
  // the same column as the box and arrows.
  for (int k = 0; k < 5; ++k)
    l.push_back(frame("song3/images/ornaments.png", std::to_string(k + 1), 880, 105 + k * 100, 0.75));
  // The button names the scene it leads to, so the outside scene shows the "inside" button and the
  // other way round.
  PreviewLayer button = frame(ui, outside ? "scene-inside-button" : "scene-outside-button", 280, 80);
  // An explicit square size replaces the sizing by scale that `frame` set up.
  button.width = button.height = 86;
  l.push_back(button);
  l.push_back(frame("menu/images/menu.png", "home", 32, 32));
  l.push_back(frame("menu/images/menu.png", "stop", 960 - 37.5, 37.5));
  return l;
}

ASSETGEN_PREVIEW({.name = "song3-inside", .layers = song3(false)});
ASSETGEN_PREVIEW({.name = "song3-outside", .layers = song3(true)});

}  // namespace
}  // namespace assetgen
