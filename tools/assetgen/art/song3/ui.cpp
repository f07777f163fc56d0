// Song 3's controls: scroll arrows (with pressed looks), the tall item box, the tab boxes
// (white when selected, dark otherwise) with the five category icons, and the inside/outside
// buttons. The tabs, box and arrows are shown at 0.5 and written at that scale; the scene
// buttons fill 86 x 86, so they have a sheet of their own at full scale.

#include <cmath>

#include "app/songdata/song3Scales.hpp"
#include "art/common/motifs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

// Draws the controls as recipes for fixed frame sizes and packs them into two sheets. buildUi
// wraps the recipes in named frames, derives the -over looks from the plain ones with `over`, then
// gives each frame its place from a table that runs in step with the frame list. The first sheet
// is written at the density of the controls, so its drawings and positions are in full-size units;
// the scene buttons go to the second sheet, which sets no density.
constexpr int kArrowW = 120, kArrowH = 80, kIcon = 200, kBoxW = 260, kBoxH = 1080, kScene = 86;

Recipe arrow(bool up) {
  return [up](Canvas& c) {
    c.outline = 5;
    shape(c, roundedRectPath(4, 4, kArrowW - 8, kArrowH - 12, 30),
          {.fill = palette::green, .highlightOpacity = 0.45});
    // cy is the middle of the button, which spans y 4 to 72, so 38. The sign d flips the triangle:
    // up has its base at 50 and its tip at 22, down has its base at 26 and its tip at 54, before
    // the corners are rounded.
    const double cx = kArrowW / 2.0, cy = (kArrowH - 4) / 2.0, d = up ? -1 : 1;
    shape(c, polygonPath({{cx - 26, cy - d * 12}, {cx + 26, cy - d * 12}, {cx, cy + d * 16}}, 6),
          {.fill = palette::snow, .outline = 4, .highlight = false});
  };
}

Recipe itemBox() {
  return [](Canvas& c) {
    c.outline = 7;
    const Path outer = roundedRectPath(5.5, 5.5, kBoxW - 11, kBoxH - 11, 34);  // outline inside the frame
    shape(c, outer, {.fill = palette::red, .highlightOpacity = 0.25});
    // The inner panel leaves a red rim, wider at the top and bottom (16.5) than at the sides
    // (10.5), to hold the studs 13 units from the frame's edges.
    const Path inner = roundedRectPath(16, 22, kBoxW - 32, kBoxH - 44, 24);
    shape(c, inner,
          {.fill = palette::cream, .outline = 5, .highlight = false, .lightTop = 0.3, .darkBottom = 0.08});
    // gold studs on the frame
    for (double y : {13.0, kBoxH - 13.0})
      for (int k = -2; k <= 2; ++k)
        shape(c, circlePath(kBoxW / 2.0 + k * 40, y, 4),
              {.fill = palette::gold, .outline = 1.8, .highlight = false});
  };
}

Recipe tabBox(bool selected) {
  return [selected](Canvas& c) {
    c.outline = 7;
    // The glow has to come before the box, which covers its middle and leaves only the light
    // around the edge.
    if (selected) glow(c, kIcon / 2.0, kIcon / 2.0, 100, palette::gold, 0.55);
    shape(c, roundedRectPath(14, 14, kIcon - 28, kIcon - 28, 40),
          {.fill = selected ? palette::snow : hex("#2B3566"), .highlightOpacity = selected ? 0.5 : 0.2});
  };
}

// Categories 1 to 4 have cases and any other number draws the gift, which buildUi asks for as 5.
// The frame is as big as a tab box and the drawings are built around its centre, so icon and box
// line up when laid on each other.
Recipe icon(int category) {
  return [category](Canvas& c) {
    const double cx = kIcon / 2.0, cy = kIcon / 2.0;
    c.outline = 6;
    switch (category) {
      case 1: {  // ornaments: a shiny ball with cap
        tube(c, arcPath(cx, cy - 56, 12, 180, 360), 5, palette::gold, 3);
        shape(c, roundedRectPath(cx - 17, cy - 56, 34, 18, 5), {.fill = palette::gold});
        shape(c, circlePath(cx, cy + 8, 52), {.fill = palette::red, .highlightOpacity = 0.55});
        fill(c, rectPath(cx - 50, cy + 2, 100, 14), withAlpha(palette::gold, 0.9));
        // The band ends 50 from the centre, inside the ball's radius of 52, so it needs no clip,
        // but it covers the inner part of the outline; this stroke restores it.
        stroke(c, circlePath(cx, cy + 8, 52), 6, c.ink);
        break;
      }
      case 2: {  // lights: three bulbs on a wire
        Path wire = [=](cairo_t* cr) {
          cairo_move_to(cr, cx - 78, cy - 40);
          cairo_curve_to(cr, cx - 30, cy + 10, cx + 30, cy + 10, cx + 78, cy - 40);
        };
        tube(c, wire, 6, palette::pine, 3);
        const Color bulbs[] = {palette::red, palette::gold, palette::blue};
        for (int k = 0; k < 3; ++k) {
          // Bulbs hang at x 50, 100 and 150, the middle one 18 lower because the wire sags there,
          // down to y 97.5.
          const double x = cx + (k - 1) * 50, y = cy - 8 + (k == 1 ? 18 : 0);
          glow(c, x, y + 34, 40, bulbs[k], 0.5);
          shape(c, roundedRectPath(x - 10, y - 4, 20, 16, 4),
                {.fill = palette::silver, .outline = 4, .highlight = false});
          shape(c, ellipsePath(x, y + 34, 17, 26), {.fill = bulbs[k], .highlightOpacity = 0.6});
        }
        break;
      }
      case 3: {  // tree wrap: a little tree with a ribbon garland
        christmasTree(c, cx, cy - 78, cy + 62, 150, {.star = false, .baubles = false, .trunk = true});
        for (int k = 0; k < 3; ++k) {
          // Each garland is 38 lower and 22 wider to each side than the one above, 26, 48 and 70,
          // to keep up with the widening tree.
          const double y = cy - 38 + k * 38, w = 26 + k * 22;
          tube(
              c,
              [=](cairo_t* cr) {
                cairo_move_to(cr, cx - w, y - 8);
                cairo_curve_to(cr, cx - w * 0.4, y + 14, cx + w * 0.4, y + 14, cx + w, y - 4);
              },
              9, palette::red, 3);
        }
        break;
      }
      case 4:  // tree top: a gold star
        glow(c, cx, cy, 90, palette::gold, 0.4);
        shape(c, starPath(cx, cy + 4, 74, 34, 5, -90, 0.3),
              {.fill = palette::gold, .highlightOpacity = 0.55});
        break;
      default:  // gifts
        // The shadow is centred on the gift's bottom edge, cy + 70, and drawn first so that the
        // box stands on it.
        groundShadow(c, cx, cy + 70, 64, 8);
        gift(c, cx - 62, cy - 70, 124, 140, {.paper = palette::blue, .ribbon = palette::gold, .pattern = 3});
        break;
    }
  };
}

// The flag tells where the button leads, not where the player is: true paints the garden, false
// the house.
Recipe sceneButton(bool outside) {
  return [outside](Canvas& c) {
    const double cx = 43, cy = 41, r = 37;
    c.outline = 3.5;
    const Path disc = circlePath(cx, cy, r);
    shape(c, disc, {.fill = outside ? hex("#6FA8E8") : hex("#F2A65A"), .highlight = false});
    // The scenery is drawn larger than the disc, such as a snow mound reaching 50 to each side
    // where the radius is 37, and relies on this clip for its round edge.
    clipped(c, disc, [&] {
      if (outside) {  // go outside: a snowy garden with a tree and flakes
        fill(c, ellipsePath(cx, cy + 40, 50, 22), palette::snow);
        christmasTree(c, cx, cy - 24, cy + 18, 36,
                      {.star = false, .baubles = false, .trunk = true, .snow = true});
        for (int k = 0; k < 5; ++k)
          fill(c, circlePath(cx - 26 + k * 13, cy - 18 + (k % 2) * 14, 3), palette::white);
      } else {  // go inside: a warm house with a lit window
        shape(c, polygonPath({{cx - 24, cy - 2}, {cx, cy - 24}, {cx + 24, cy - 2}}, 3),
              {.fill = palette::red, .outline = 3});
        // The wall starts 2 units above the roof's lower edge and is painted after it, so no gap
        // shows between them.
        shape(c, roundedRectPath(cx - 19, cy - 4, 38, 30, 3), {.fill = palette::cream, .outline = 3});
        glow(c, cx - 7, cy + 8, 14, palette::gold, 0.7);
        shape(c, roundedRectPath(cx - 14, cy + 2, 12, 11, 2), {.fill = palette::gold, .outline = 2});
        shape(c, roundedRectPath(cx + 3, cy + 6, 10, 20, 2), {.fill = palette::wood, .outline = 2});
      }
    });
    // The clipped scenery has covered the inner half of the disc's outline, so it is stroked
    // again, and the shine goes over everything.
    stroke(c, disc, c.outline, c.ink);
    highlight(c, cx - r, cy - r, 2 * r, 2 * r, 0.35, disc);
  };
}

void buildUi(const Context& ctx) {
  const Frame down{.name = "arrow-down", .width = kArrowW, .height = kArrowH, .draw = arrow(false)};
  const Frame up{.name = "arrow-up", .width = kArrowW, .height = kArrowH, .draw = arrow(true)};
  const Frame inside{
      .name = "scene-inside-button", .width = kScene, .height = kScene, .draw = sceneButton(false)};
  const Frame outside{
      .name = "scene-outside-button", .width = kScene, .height = kScene, .draw = sceneButton(true)};
  auto iconFrame = [](std::string name, Recipe r) {
    return Frame{.name = std::move(name), .width = kIcon, .height = kIcon, .draw = std::move(r)};
  };
  // The order matters: entry i takes spots[i] below. Inserting or moving a frame without the same
  // change there puts pictures of one size into places meant for another.
  std::vector<Frame> frames = {over(down, "arrow-down-over"),
                               down,
                               over(up, "arrow-up-over"),
                               up,
                               {.name = "box-scroll", .width = kBoxW, .height = kBoxH, .draw = itemBox()},
                               iconFrame("icon-box-black", tabBox(false)),
                               iconFrame("icon-box-white", tabBox(true)),
                               iconFrame("icon-gifts", icon(5)),
                               iconFrame("icon-lights", icon(2)),
                               iconFrame("icon-ornaments", icon(1)),
                               iconFrame("icon-treetop", icon(4)),
                               iconFrame("icon-treewrap", icon(3))};
  // A fixed layout: the tall box in the left column, tabs and icons in the right one, arrows
  // under the box.
  const std::pair<int, int> spots[] = {{0, 1082},   {122, 1082}, {0, 1164},  {122, 1164},
                                       {0, 0},      {264, 0},    {264, 202}, {264, 404},
                                       {264, 606},  {264, 808},  {264, 1010}, {264, 1212}};
  // The loop runs over the frames, so spots needs at least as many entries; both have 12.
  // Neighbours are 2 or more units apart: the box ends at 1080 and the arrows start at 1082, and
  // the last icon ends at 1212 + 200 = 1412, the content height.
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i].at = spots[i];
  writeSheet(ctx, {.path = "song3/images/ui",
                   .contentWidth = 466,
                   .contentHeight = 1412,
                   .frames = std::move(frames),
                   .density = app::songdata::song3Scales::controls});
  std::vector<Frame> buttons = {over(inside, "scene-inside-button -over"), inside,
                                over(outside, "scene-outside-button-over"), outside};
  // Cells are 88 apart for buttons of 86, leaving a gap of 2, and 88 + 86 gives the content size
  // of 174. The order again matches the list above.
  const std::pair<int, int> buttonSpots[] = {{0, 0}, {88, 0}, {0, 88}, {88, 88}};
  for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i].at = buttonSpots[i];
  writeSheet(ctx,
             {.path = "song3/images/scenebuttons", .contentWidth = 174, .contentHeight = 174, .frames = std::move(buttons)});
}

ASSETGEN_FAMILY({.name = "song3-ui",
                 .sources = {"art/song3/ui.cpp", "../../app/songdata/song3Scales.hpp", "art/common", "kit"},
                 .build = buildUi});

}  // namespace
}  // namespace assetgen::art
