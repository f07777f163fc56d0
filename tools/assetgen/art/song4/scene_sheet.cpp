// Song 4's scene sheet: the gift box, the crane hand, the buttons of both settings, the
// parachute, and the penguins' parts (the atlas of their rigs).

#include <cmath>

#include "art/song4/gift.hpp"
#include "kit/kit.hpp"
#include "rigs/penguins.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

constexpr Color kraft = hex("#E2A75E");
constexpr Color metal = hex("#B8C4D2");
constexpr Color craneBlue = hex("#2F7FE0");

double boxPx(double units) {
  return units / gift::kBoxScale;
}

Recipe boxFront() {
  // The frame is the box's size rounded down plus 8: the outlined face keeps 2 units inside it.
  const double w = std::floor(boxPx(2 * gift::kFrontHalfW)) + 8 - 10,
               h = std::floor(boxPx(gift::kFrontTop - gift::kFrontBottom)) + 8 - 10;
  return [w, h](Canvas& c) {
    c.outline = 6;
    Path face = roundedRectPath(5, 5, w, h, 14);
    shape(c, face, {.fill = kraft});
    clipped(c, face, [&] {
      fill(c, rectPath(0, 4, w + 8, 26), withAlpha(darker(kraft, 0.25), 0.6));  // rim shadow
      for (int i = 0; i < 5; ++i)
        fill(c, starPath(60 + i * 68, 150 + (i % 2) * 80, 20, 9, 5), withAlpha(palette::cream, 0.5));
    });
    stroke(c, face, c.outline, palette::plum);
  };
}

// The inside of the open box: its back wall shows above the front's rim, and stays below the
// lid's top so that nothing of it peeks out of the closed box.
Recipe backBack() {
  const double w = std::floor(boxPx(2 * gift::kBackHalfW)) + 8 - 10,
               h = std::floor(boxPx(gift::kBackTop - gift::kBackBottom));
  return [w, h](Canvas& c) {
    c.outline = 6;
    shape(c, roundedRectPath(5, 5, w, h - 10, 10), {.fill = darker(kraft, 0.3), .highlight = false});
    fill(c, roundedRectPath(18, 16, w - 28, h * 0.45, 8), withAlpha(hex("#6E4421"), 0.45));
  };
}

Recipe boxLid() {
  const double w = std::floor(boxPx(2 * gift::kLidHalfW)) + 8 - 10,
               h = std::floor(boxPx(gift::kLidTop - gift::kLidBottom));
  return [w, h](Canvas& c) {
    c.outline = 6;
    shape(c, roundedRectPath(5, 5, w, h * 0.45, 12), {.fill = lighter(kraft, 0.1)});
    shape(c, roundedRectPath(11, h * 0.35, w - 12, h * 0.6, 10), {.fill = kraft});
  };
}

Recipe boxShadow() {
  return [](Canvas& c) { groundShadow(c, 225, 36, 215, 30, 0.2); };
}

Recipe checkButton() {
  return [](Canvas& c) {
    c.outline = 6;
    shape(c, circlePath(85, 85, 76), {.fill = palette::green});
    Path tick = smoothPath({{48, 88}, {74, 114}, {124, 58}}, false, 0.2);
    stroke(c, tick, 30, palette::plum);
    stroke(c, tick, 20, palette::white);
  };
}

Recipe arrow() {
  return [](Canvas& c) {
    c.outline = 6;
    shape(c, polygonPath({{10, 38}, {82, 38}, {82, 8}, {142, 55}, {82, 102}, {82, 72}, {10, 72}}, 10),
          {.fill = palette::orange});
  };
}

Recipe handTop() {
  return [](Canvas& c) {
    c.outline = 4;
    shape(c, roundedRectPath(6, -12, 28, 512, 10), {.fill = metal});  // a rod from the crane into the hub
    for (int i = 0; i < 6; ++i) fill(c, rectPath(8, 40 + i * 78, 24, 14), withAlpha(palette::gold, 0.9));
  };
}

// The claw's hub where the rod ends and the prongs hinge: a red housing under a metal collar,
// with a yellow bolt each side and a round light in front, like a toy crane's.
Recipe handMid() {
  return [](Canvas& c) {
    c.outline = 4;
    shape(c, roundedRectPath(22, 3, 27, 14, 4), {.fill = metal});
    shape(c, polygonPath({{8, 16}, {63, 16}, {58, 62}, {13, 62}}, 10), {.fill = palette::red});
    for (double x : {14.0, 57.0}) shape(c, circlePath(x, 38, 7), {.fill = palette::gold, .outline = 3});
    shape(c, circlePath(35.5, 39, 10), {.fill = palette::gold, .outline = 3});
    fill(c, circlePath(32, 35, 3.5), withAlpha(palette::white, 0.8));
  };
}

// A claw prong of a toy crane from its pivot: out, down and curling in to a rubber-capped tip
// that grips, with the hinge bolt at the pivot; `mirror` points it to the left. Both prongs
// fit the smaller of the two frames (100 across, 48 down from the pivot, outline included).
Recipe finger(double w, double pivotX, double pivotY, bool mirror) {
  return [=](Canvas& c) {
    auto x = [&](double dx) { return mirror ? pivotX - dx : pivotX + dx; };
    Path prong = smoothPath(
        {{x(0), pivotY}, {x(52), pivotY - 12}, {x(90), pivotY + 4}, {x(98), pivotY + 30}, {x(84), pivotY + 46}},
        false);
    stroke(c, prong, 32, palette::plum);
    stroke(c, prong, 22, craneBlue);
    stroke(c, smoothPath({{x(14), pivotY - 6}, {x(52), pivotY - 14}, {x(78), pivotY - 6}}, false), 6,
           withAlpha(palette::white, 0.45));
    // The gripping tip: a red rubber cap pointing in.
    shape(c, circlePath(x(84), pivotY + 44, 13), {.fill = palette::red, .outline = 5});
    // The hinge: a yellow knuckle with a bolt.
    shape(c, circlePath(x(0), pivotY, 22), {.fill = palette::gold, .outline = 5});
    shape(c, circlePath(x(0), pivotY, 8), {.fill = metal, .outline = 3});
    (void)w;
  };
}

Recipe parachute() {
  return [](Canvas& c) {
    c.outline = 4;
    for (double x : {12.0, 38.0, 72.0, 98.0})
      stroke(c, smoothPath({{x, 44}, {55, 106}}, false), 2.5, palette::plum);
    Path canopy = [](cairo_t* cr) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 55, 50, 46, 3.14159, 0);
      cairo_curve_to(cr, 90, 40, 80, 40, 73, 50);
      cairo_curve_to(cr, 66, 40, 44, 40, 37, 50);
      cairo_curve_to(cr, 30, 40, 20, 40, 9, 50);
      cairo_close_path(cr);
    };
    shape(c, canopy, {.fill = palette::red});
    clipped(c, canopy, [&] { fill(c, rectPath(44, 0, 22, 60), palette::snow); });
    stroke(c, canopy, c.outline, palette::plum);
  };
}

void buildScene(const Context& ctx) {
  const int frontW = static_cast<int>(boxPx(2 * gift::kFrontHalfW)) + 8;
  const int frontH = static_cast<int>(boxPx(gift::kFrontTop - gift::kFrontBottom)) + 8;
  const int backW = static_cast<int>(boxPx(2 * gift::kBackHalfW)) + 8;
  const int backH = static_cast<int>(boxPx(gift::kBackTop - gift::kBackBottom));
  const int lidW = static_cast<int>(boxPx(2 * gift::kLidHalfW)) + 8;
  const int lidH = static_cast<int>(boxPx(gift::kLidTop - gift::kLidBottom)) + 8;
  Frame check{.name = "checkbtn", .width = 170, .height = 170, .draw = checkButton()};
  Frame arr{.name = "arrow", .width = 152, .height = 110, .draw = arrow()};
  std::vector<Frame> frames = {
      over(arr, "arrow-over"),
      arr,
      // The four big box pictures take fixed places so that the rest packs around them.
      {.name = "back-back",
       .width = backW,
       .height = backH,
       .draw = backBack(),
       .at = std::pair{frontW + 2, 0}},
      {.name = "box-front", .width = frontW, .height = frontH, .draw = boxFront(), .at = std::pair{0, 0}},
      {.name = "box-lid",
       .width = lidW,
       .height = lidH,
       .draw = boxLid(),
       .at = std::pair{frontW + 2, backH + 2}},
      {.name = "box-shadow",
       .width = 450,
       .height = 72,
       .draw = boxShadow(),
       .at = std::pair{frontW + 2, backH + lidH + 4}},
      over(check, "checkbtn-over"),
      check,
      {.name = "hand-left", .width = 166, .height = 146, .draw = finger(166, 124, 58, true)},
      {.name = "hand-mid", .width = 71, .height = 71, .draw = handMid()},
      {.name = "hand-right", .width = 175, .height = 137, .draw = finger(175, 38, 68, false)},
      // Shown stretched to 48 x 600 art units: a plain rod, kept within the sheet's height.
      {.name = "hand-top",
       .width = 40,
       .height = 488,
       .draw = handTop(),
       .at = std::pair{frontW + 454, 0},
       .runsOff = Edges::top | Edges::bottom},
      {.name = "houses-parachute", .width = 110, .height = 110, .draw = parachute()},
  };
  for (int n = 1; n <= 4; ++n)
    for (auto& f : rigs::penguins::frames(n)) frames.push_back(std::move(f));
  writeSheet(ctx,
             {.path = "song4/images/scene", .contentWidth = 1386, .contentHeight = 501, .frames = frames});
}

ASSETGEN_FAMILY({.name = "song4-scene",
                 .sources = {"art/song4/scene_sheet.cpp", "art/song4/gift.hpp", "rigs/penguins.cpp",
                             "rigs/penguins.hpp", "rigs/rig.cpp", "rigs/rig.hpp", "kit"},
                 .build = buildScene});

}  // namespace
}  // namespace assetgen::art
