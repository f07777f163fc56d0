// The menu family: the menu sheet (signs, hold gate, home/play/stop) with its @2x twin
// descriptor, and the dusk background.

#include "art/menu/background.hpp"
#include "art/menu/buttons.hpp"
#include "art/menu/signs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

// Frames reach the sheet in the order they are pushed: signs, hold gate, then each button followed
// by its "over" look.
void buildMenu(const Context& ctx) {
  std::vector<Frame> frames;
  for (int n = 1; n <= 4; ++n)
    frames.push_back({.name = std::to_string(n), .width = 375, .height = 318, .draw = songSign(n)});
  frames.push_back({.name = "hold3seconds-dot", .width = 8, .height = 10, .draw = holdDot()});
  frames.push_back({.name = "hold3seconds", .width = 237, .height = 26, .draw = holdBar()});
  // The three buttons are named frames because each is used twice: pushed as it is, and passed to
  // `over` to make its second frame.
  const Frame home{.name = "home", .width = 64, .height = 64, .draw = homeButton(), .trim = true};
  const Frame play{.name = "play", .width = 75, .height = 75, .draw = playButton()};
  const Frame stop{.name = "stop", .width = 75, .height = 75, .draw = stopButton()};
  frames.push_back(home);
  frames.push_back(over(home, "homeover"));
  frames.push_back(play);
  frames.push_back(over(play, "playover"));
  frames.push_back(stop);
  frames.push_back(over(stop, "stopover"));
  // `frames` is moved from here, so a new frame has to be pushed above this call.
  writeSheet(ctx, {.path = "menu/images/menu",
                   .contentWidth = 756,
                   .contentHeight = 744,
                   .frames = std::move(frames),
                   .twinDescriptor = "menu/images/menu@2x.json"});
  // 2048 and 1296 must equal kW and kH in background.cpp, since the recipe places its shapes in
  // those pixels.
  writeBackdrop(ctx, "menu/images/bg.jpg", 2048, 1296, menuBackground());
}

ASSETGEN_FAMILY({.name = "menu", .sources = {"art/menu", "art/common", "kit", "../../app/songdata/backdrops.hpp"}, .build = buildMenu});

}  // namespace
}  // namespace assetgen::art
