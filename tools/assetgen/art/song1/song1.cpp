// Song 1's pictures: the snowy day landscape behind the snowman builder (far hills "bg2", near
// snow "bg1") and the sheet of its buttons (picker arrows, done, new snowman, zoom in and out).
//
// bg2 is drawn on a 1715 px reference for 1140 units (1.504 px a unit) and stands with its bottom
// 135 units above the screen's bottom, over a sky that reaches 0.6 of the screen down; bg1 on the
// 2048 px reference for 1140 units, on the bottom edge. Both files are written at the density
// they are shown (`writeBackdrop`).

#include "art/common/motifs.hpp"
#include "art/song2/hills.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

constexpr Color snowTop = hex("#FFFFFF"), snowShade = hex("#C4DDF2"), farSnow = hex("#E6F2FB");

// Painted from back to front: rear ridge, pines, front ridge, cabin, glitter. The front ridge's
// shape values appear three times, in the two `contour` calls and in the second `draw`; they must
// stay equal, or pines and cabin lose contact with the snow.
Recipe farLandscape() {
  return [](Canvas& c) {
    c.outline = 4;
    const double w = 1715, h = 512;
    hills::draw(c,
                {.baseY = 190,
                 .amp = 46,
                 .period = 240,
                 .phase = 0.8,
                 .amp2 = 14,
                 .top = farSnow,
                 .bottom = hex("#B8D4EE"),
                 .ink = hex("#5A7FB0"),
                 .outline = 4},
                w, h);
    for (double x : {120.0, 260.0, 330.0, 1280.0, 1400.0, 1560.0}) {
      const double base =
          hills::contour({.baseY = 260, .amp = 36, .period = 200, .phase = 2.4, .amp2 = 10}, x) + 30;
      // The foot is 30 px below the front ridge's edge, so the ridge drawn next buries it.
      christmasTree(c, x, base - 150, base, 90,
                    {.star = false, .baubles = false, .snow = true, .needles = palette::pine});
    }
    hills::draw(c,
                {.baseY = 260,
                 .amp = 36,
                 .period = 200,
                 .phase = 2.4,
                 .amp2 = 10,
                 .top = snowTop,
                 .bottom = snowShade,
                 .ink = hex("#5A7FB0"),
                 .outline = 4},
                w, h);
    // A little cabin far away with smoke-free chimney and a warm window.
    const double hx = 1120,
                 hy = hills::contour({.baseY = 260, .amp = 36, .period = 200, .phase = 2.4, .amp2 = 10},
                                     1120) +
                      12;
    // hy is 12 px below the ridge's edge and the walls reach 2 px further. The cabin is drawn
    // after the ridge, so it stands on the snow in full view.
    shape(c, roundedRectPath(hx - 46, hy - 60, 92, 62, 6), {.fill = hex("#C0573F")});
    shape(c, polygonPath({{hx - 62, hy - 54}, {hx, hy - 108}, {hx + 62, hy - 54}}, 8),
          {.fill = palette::snow});
    shape(c, roundedRectPath(hx - 30, hy - 44, 24, 22, 4), {.fill = palette::gold, .outline = 3});
    // A fixed seed keeps the scatter the same from run to run.
    Rng rng(31);
    for (int i = 0; i < 60; ++i)
      fill(c, circlePath(rng.real(0, w), rng.real(300, h), rng.real(1.5, 3.5)),
           withAlpha(palette::white, 0.9));
  };
}

Recipe nearSnow() {
  return [](Canvas& c) {
    c.outline = 5;
    // These sizes must match the ones buildSong1 passes for this picture; the same holds for the
    // far landscape.
    const double w = 2048, h = 381;
    hills::draw(c,
                {.baseY = 70,
                 .amp = 22,
                 .period = 330,
                 .phase = 1.1,
                 .amp2 = 8,
                 .top = snowTop,
                 .bottom = snowShade,
                 .ink = hex("#5A7FB0"),
                 .outline = 5},
                w, h);
    // Soft blue shadows in the dips and a sprinkle of glitter.
    for (double x : {300.0, 900.0, 1500.0}) fill(c, ellipsePath(x, 250, 240, 40), withAlpha(snowShade, 0.5));
    Rng rng(17);
    for (int i = 0; i < 80; ++i) {
      // The sparkles start at 120, well below the ridge's base line at 70, to keep them on the
      // snow and out of the open area above it.
      const double x = rng.real(0, w), y = rng.real(120, h);
      fill(c, starPath(x, y, 6, 2.4, 4, 0, 0.2), withAlpha(palette::white, 0.95));
    }
  };
}

// ---- buttons ---------------------------------------------------------------------------------------

Recipe arrowUp() {
  return [](Canvas& c) {
    c.outline = 6;
    // Symmetric about x 100: the head spans 10 to 190 and the shaft 64 to 136. The margins leave
    // room for the 6-unit outline inside the 200 x 150 frame.
    shape(c, polygonPath({{100, 8}, {190, 86}, {136, 86}, {136, 140}, {64, 140}, {64, 86}, {10, 86}}, 10),
          {.fill = palette::orange});
  };
}

Recipe doneButton() {
  return [](Canvas& c) {
    c.outline = 7;
    shape(c, circlePath(90, 90, 80), {.fill = palette::green});
    Path tick = smoothPath({{48, 94}, {78, 124}, {134, 60}}, false, 0.2);
    // The tick is an open path stroked twice; 34 under 22 leaves a plum border 6 units wide.
    stroke(c, tick, 34, palette::plum);
    stroke(c, tick, 22, palette::white);
  };
}

Recipe newButton() {
  return [](Canvas& c) {
    c.outline = 7;
    shape(c, circlePath(90, 90, 80), {.fill = palette::blue});
    // The snowman stands left of the disc's centre to make room for the gold badge, which is drawn
    // later and so lies in front of it.
    snowman(c, 80, 156, 116, false);
    shape(c, circlePath(134, 50, 30), {.fill = palette::gold, .outline = 5});
    stroke(c, smoothPath({{134, 34}, {134, 66}}, false), 9, palette::plum);
    stroke(c, smoothPath({{118, 50}, {150, 50}}, false), 9, palette::plum);
  };
}

Recipe zoomButton(bool in) {
  return [in](Canvas& c) {
    c.outline = 7;
    shape(c, circlePath(75, 75, 66), {.fill = in ? palette::green : palette::red});
    stroke(c, smoothPath({{40, 75}, {110, 75}}, false), 26, palette::plum);
    stroke(c, smoothPath({{40, 75}, {110, 75}}, false), 16, palette::white);
    // The upright bar's plum stroke runs across the white of the level bar. Drawing the level
    // white once more at the end closes that cut, so the two bars read as one plus sign.
    if (in) {
      stroke(c, smoothPath({{75, 40}, {75, 110}}, false), 26, palette::plum);
      stroke(c, smoothPath({{75, 40}, {75, 110}}, false), 16, palette::white);
      stroke(c, smoothPath({{40, 75}, {110, 75}}, false), 16, palette::white);
    }
  };
}

void buildSong1(const Context& ctx) {
  // Both recipes draw in reference pixels, so width and height here repeat their own w and h.
  writeBackdrop(ctx, "song1/images/bg2.png", 1715, 512, farLandscape());
  writeBackdrop(ctx, "song1/images/bg1.png", 2048, 381, nearSnow());
  // Each button is kept as a named frame because the sheet takes it twice, as the input of `over`
  // and as it is.
  const Frame arrow{.name = "arrow", .width = 200, .height = 150, .draw = arrowUp()};
  const Frame done{.name = "done", .width = 180, .height = 180, .draw = doneButton()};
  const Frame fresh{.name = "new", .width = 180, .height = 180, .draw = newButton()};
  const Frame zoomIn{.name = "zoomin", .width = 150, .height = 150, .draw = zoomButton(true)};
  const Frame zoomOut{.name = "zoomout", .width = 150, .height = 150, .draw = zoomButton(false)};
  writeSheet(ctx, {.path = "song1/images/ui",
                   .contentWidth = 435,
                   .contentHeight = 1005,
                   .frames = {over(arrow, "arrow-over"), arrow, over(done, "done-over"), done,
                              over(fresh, "new-over"), fresh, over(zoomIn, "zoomin-over"), zoomIn,
                              over(zoomOut, "zoomout-over"), zoomOut}});
}

// The hills files of song 2 are listed because both landscapes here draw with them.
ASSETGEN_FAMILY({.name = "song1",
                 .sources = {"art/song1/song1.cpp", "art/song2/hills.cpp", "art/song2/hills.hpp",
                             "art/common", "kit", "../../app/songdata/backdrops.hpp"},
                 .build = buildSong1});

}  // namespace
}  // namespace assetgen::art
