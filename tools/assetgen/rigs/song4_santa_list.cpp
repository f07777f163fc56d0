// Song 4's list Santa: walks into the workshop from the right, reads his long list beside the
// gift box, then rolls it up and walks off to the left.

#include "kit/canvas.hpp"
#include "kit/fit.hpp"
#include "rigs/santa.hpp"

namespace assetgen::rigs {
namespace {

using namespace kit;

constexpr Color paper = hex("#FFF4DC");

Part rolledList() {
  return {"scroll", 40, 90, [](Canvas& c) {
            shape(c, roundedRectPath(8, 6, 24, 78, 10), {.fill = paper});
            fill(c, rectPath(8, 40, 24, 8), palette::red);
          }};
}

// The open list: a scroll so long that it curls on the floor, with lines of names.
Part openList() {
  // Fitted: the curve of the sheet's top would otherwise bulge past the image.
  return {"list", 150, 330, fitInside(150, 330, {75, 165}, [](Canvas& c) {
            Path sheet = smoothPath(
                {{20, 20}, {120, 20}, {118, 250}, {140, 290}, {100, 322}, {40, 300}, {30, 250}}, true, 0.6);
            shape(c, sheet, {.fill = paper});
            clipped(c, sheet, [&] {
              for (int i = 0; i < 11; ++i) {
                double y = 44 + i * 22;
                fill(c, roundedRectPath(36, y, 40 + (i * 37 % 40), 6, 3), withAlpha(palette::plum, 0.45));
                fill(c, circlePath(104, y + 3, 4), i % 3 == 0 ? palette::red : palette::green);
              }
            });
            shape(c, roundedRectPath(8, 9, 134, 24, 12), {.fill = darker(paper, 0.06)});  // the roll, inside
          })};
}

void buildSantaList(const Context& ctx) {
  Rig rig{.density = 0.6};
  rig.skeleton.width = 340;
  rig.skeleton.height = 810;
  // Drawn facing right; he walks left, so the root mirrors him. The scene places the rig by
  // his middle, so his feet stand 389 units below the origin.
  rig.bone("root", "", 0, -389);
  rig.skeleton.bones.back().scaleX = -1.7;
  rig.skeleton.bones.back().scaleY = 1.7;
  santa::addWalker(rig, "");
  rig.bone("scroll", "armFront", 4, -128);
  rig.bone("list", "chest", 112, 150);
  // The rolled list sits in the near mitten; the open list is held out in front.
  // The rolled list shows only when an animation puts it in his hand.
  rig.slot("scroll", "scroll", "");
  rig.extraPart("scroll", "scroll", rolledList(), 0, 0);
  rig.slot("list", "list", "list");
  rig.extraPart("list", "list", openList(), 0, -110);

  const double step = 1.0;
  auto& walkLoop = rig.animation("walk_loop");
  santa::walkCycle(walkLoop, step, 1, 24);
  walkLoop.attachment("scroll", {{0, "scroll"}}).attachment("list", {{0, std::nullopt}});

  // Reading: both arms up holding the list, the head following the lines and nodding.
  auto& reading = rig.animation("reading");
  const double read = 3.0;
  reading.rotate("armFront", path1({{0, 78}, {read, 78}}, Curve::linear));
  reading.rotate("armBack", path1({{0, 70}, {read, 70}}, Curve::linear));
  reading.rotate("head", path1({{0, -8}, {0.7, -14}, {1.4, -6}, {2.1, -16}, {2.6, 4}, {read, -8}}));
  reading.rotate("chest", swing(read, 2, 1.5, -2));
  reading.translate("list", bob(read, 3, 6));
  reading.translate("hip", path2({{0, 0, 0}, {2.4, 0, 0}, {2.6, 0, 14}, {2.8, 0, 0}, {read, 0, 0}}));
  reading.attachment("scroll", {{0, std::nullopt}}).attachment("list", {{0, "list"}});

  // Walking off: a quick roll-up of the list, a wave, then three steps away.
  auto& walk = rig.animation("walk");
  walk.attachment("list", {{0, "list"}, {0.4, std::nullopt}})
      .attachment("scroll", {{0, std::nullopt}, {0.4, "scroll"}});
  walk.rotate("armFront", path1({{0, 78}, {0.4, 20}, {0.7, 140}, {0.85, 120}, {1.0, 0}}));
  walk.rotate("armBack", path1({{0, 70}, {0.4, 0}, {1.0, 0}}));
  for (int i = 0; i < 2; ++i) {
    double t0 = 1.0 + i * step;
    walk.rotate("legFront",
                path1({{t0, 0}, {t0 + 0.25, 24}, {t0 + 0.75, -24}, {t0 + step, 0}}, Curve::linear));
    walk.rotate("legBack",
                path1({{t0, 0}, {t0 + 0.25, -24}, {t0 + 0.75, 24}, {t0 + step, 0}}, Curve::linear));
    walk.rotate("armBack",
                path1({{t0, 0}, {t0 + 0.25, 24}, {t0 + 0.75, -24}, {t0 + step, 0}}, Curve::linear));
    walk.translate(
        "hip",
        path2({{t0, 0, 0}, {t0 + 0.25, 0, 8}, {t0 + 0.5, 0, 0}, {t0 + 0.75, 0, 8}, {t0 + step, 0, 0}}));
  }
  writeRig(ctx, rig, "song4/images/santa_list");
}

ASSETGEN_FAMILY({.name = "rig-song4-santa-list",
                 .sources = {"rigs/song4_santa_list.cpp", "rigs/santa.cpp", "rigs/santa.hpp", "rigs/rig.cpp",
                             "rigs/rig.hpp", "rigs/skeleton.cpp", "rigs/skeleton.hpp", "kit"},
                 .build = buildSantaList});

}  // namespace
}  // namespace assetgen::rigs
