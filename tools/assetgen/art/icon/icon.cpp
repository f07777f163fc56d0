// The app icon for the desktop entry: a smiling snowman in a red scarf before a Christmas-green
// rounded square with a gold star, 256 x 256 ("icon.png", and "icon@2x.png" at 512; the window
// shows it), and the desktop theme's copies at the usual sizes
// ("icons/hicolor/NxN/apps/<app id>.png", installed into the hicolor icon theme).

#include "art/common/motifs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

Recipe icon() {
  return [](Canvas& c) {
    c.outline = 7;
    const Path square = roundedRectPath(8, 8, 240, 240, 54);
    shape(c, square, {.fill = palette::green, .highlightOpacity = 0.3});
    clipped(c, square, [&] {
      for (int k = 0; k < 7; ++k)
        fill(c, circlePath(40 + k * 31, 40 + (k * 47) % 70, 4.5), withAlpha(palette::white, 0.85));
      fill(c, ellipsePath(128, 236, 110, 30), palette::snow);
    });
    stroke(c, square, c.outline, c.ink);
    glow(c, 196, 62, 50, palette::gold, 0.6);
    shape(c, starPath(196, 62, 30, 14, 5, -90, 0.35), {.fill = palette::gold, .outline = 5});
    snowman(c, 118, 228, 200, false);
  };
}

// The icon's name in the theme: the app's id on the desktop, as its desktop entry names it.
constexpr const char* kIconName = "com.snowdropstudio.tinselhop";
// The sizes desktops look for in the hicolor theme (menus, task bars, file managers).
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

void buildIcon(const Context& ctx) {
  writePicture(ctx, "icon.png", 256, 256, icon());
  for (int size : kThemeSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    writePng(render(256, 256, size / 256.0, Look::normal, icon()),
             ctx.path("icons/hicolor/" + folder + "/apps/" + kIconName + ".png"));
  }
}

ASSETGEN_FAMILY({.name = "icon", .sources = {"art/icon", "art/common", "kit"}, .build = buildIcon});

}  // namespace
}  // namespace assetgen::art
