// Santa's sleigh with one reindeer: waits in the workshop ("animation": a nod and a wave) and
// flies ("fly": the reindeer gallops through the air, the sleigh bobbing behind it).

#include "kit/canvas.hpp"
#include "kit/fit.hpp"
#include "rigs/santa.hpp"

namespace assetgen::rigs {
namespace {

using namespace kit;

constexpr Color fur = hex("#A8683A");
constexpr Color furLight = hex("#E9C9A0");
constexpr Color antler = hex("#D9B77E");
constexpr Color hoof = hex("#4A3327");

Part sleighBody() {
  return {
      "sleigh", 330, 200, [](Canvas& c) {
        // Seat back at the left, a swan-neck curl at the front.
        Path body = smoothPath({{20, 30},
                                {70, 20},
                                {90, 80},
                                {230, 90},
                                {280, 40},
                                {318, 50},
                                {312, 100},
                                {280, 170},
                                {60, 178},
                                {24, 130}},
                               true, 0.7);
        shape(c, body, {.fill = palette::red});
        clipped(c, body, [&] { fill(c, rectPath(0, 140, 330, 16), palette::gold); });
        stroke(c, body, c.outline, palette::plum);
        shape(c, circlePath(300, 66, 14), {.fill = palette::gold});
        detail(c, smoothPath({{120, 110}, {160, 128}, {200, 110}}, false), c.outline * 0.6, palette::gold);
      }};
}

Part runner() {
  // The struts run on up into the sleigh; the blade with its front curl stays inside the image.
  return {"runner", 360, 60, fitInside(360, 60, {180, 36}, [](Canvas& c) {
            for (double x : {80.0, 250.0})
              shape(c, roundedRectPath(x, -20, 14, 56, 6), {.fill = palette::gold});
            Path blade = smoothPath(
                {{22, 44}, {300, 44}, {334, 30}, {338, 14}, {326, 12}, {318, 28}, {296, 34}, {22, 34}}, true,
                0.5);
            shape(c, blade, {.fill = palette::gold});
          }, 2, Edges::top), Edges::top};
}

Part deerBody() {
  return {"deer_body", 240, 140, [](Canvas& c) {
            shape(
                c,
                smoothPath(
                    {{20, 60}, {70, 24}, {170, 22}, {226, 54}, {220, 108}, {160, 124}, {60, 122}, {16, 100}},
                    true, 0.8),
                {.fill = fur});
            fill(c, ellipsePath(120, 104, 70, 16), withAlpha(furLight, 0.8));
            // Harness strap with a golden bell.
            shape(c, roundedRectPath(150, 26, 18, 96, 8), {.fill = palette::red, .outline = c.outline * 0.7});
            shape(c, circlePath(159, 122, 11), {.fill = palette::gold, .outline = c.outline * 0.7});
          }};
}

Part deerHead() {
  return {
      // The neck runs on down into the body.
      "deer_head", 170, 210, [](Canvas& c) {
        // Antlers: round-tipped branches, no spikes.
        for (double dx : {0.0, 26.0}) {
          stroke(c, smoothPath({{70 + dx, 80}, {62 + dx, 40}, {44 + dx, 14}}, false), 12, palette::plum);
          stroke(c, smoothPath({{70 + dx, 80}, {62 + dx, 40}, {44 + dx, 14}}, false), 7, antler);
          stroke(c, smoothPath({{64 + dx, 50}, {86 + dx, 26}}, false), 11, palette::plum);
          stroke(c, smoothPath({{64 + dx, 50}, {86 + dx, 26}}, false), 6, antler);
        }
        shape(c, ellipsePath(40, 104, 18, 10, -30), {.fill = fur});  // ear
        shape(c,
              smoothPath(
                  {{30, 200}, {36, 130}, {70, 82}, {120, 84}, {160, 120}, {150, 150}, {100, 152}, {76, 200}},
                  true, 0.8),
              {.fill = fur});
        fill(c, ellipsePath(128, 138, 26, 14), furLight);
        face(c, {.cx = 100, .cy = 118, .size = 70, .eyeSpacing = 0.4, .smile = false, .lookX = 0.7});
        shape(c, circlePath(148, 128, 13), {.fill = palette::red});  // the shiny red nose
        stroke(c, arcPath(132, 146, 10, 30, 150), c.outline * 0.6, palette::plum);
      },
      Edges::bottom};
}

Part deerLeg(const std::string& region, bool near) {
  Color f = near ? fur : darker(fur, 0.15);
  // The top runs on up into the body; the hoof stays inside the image.
  return {region, 40, 110,
          [f](Canvas& c) {
            shape(c, roundedRectPath(10, -10, 20, 102, 10), {.fill = f});
            shape(c, roundedRectPath(6, 84, 28, 18, 6), {.fill = hoof});
          },
          Edges::top};
}

Part deerTail() {
  return {"deer_tail", 50, 40,
          [](Canvas& c) { shape(c, ellipsePath(25, 20, 20, 13, -20), {.fill = furLight}); }};
}

Part reins() {
  // From Santa's hand to the harness: both ends run on under them.
  return {"reins", 250, 24,
          [](Canvas& c) {
            stroke(c, smoothPath({{-6, 16}, {120, 8}, {256, 12}}, false), 10, palette::plum);
            stroke(c, smoothPath({{-6, 16}, {120, 8}, {256, 12}}, false), 6, palette::deepRed);
          },
          Edges::left | Edges::right};
}

void buildSleigh(const Context& ctx) {
  Rig rig{.density = 0.5};
  rig.skeleton.width = 900;
  rig.skeleton.height = 420;
  rig.bone("root", "", 0, 0);
  // The gift hangs 220 units behind and 110 below the origin, under the sleigh's tail.
  rig.bone("sleigh", "root", -170, 20);
  rig.bone("santa", "sleigh", -20, 70);
  rig.bone("santaHead", "santa", 10, 150);
  rig.bone("santaArm", "santa", 40, 130);
  rig.bone("deer", "root", 330, 70);
  // The reindeer is drawn small; the bone makes him as tall as the sleigh.
  rig.skeleton.bones.back().scaleX = rig.skeleton.bones.back().scaleY = 1.4;
  rig.bone("deerHead", "deer", 90, 40);
  rig.bone("legFrontNear", "deer", 70, -20);
  rig.bone("legFrontFar", "deer", 50, -20);
  rig.bone("legBackNear", "deer", -70, -20);
  rig.bone("legBackFar", "deer", -90, -20);
  // The tail hangs from a bone inside the rump, so that its root stays in the body as it wags.
  rig.bone("tail", "deer", -98, 28);

  rig.part("legFrontFar", "legFrontFar", deerLeg("deer_leg_far", false), 0, -45);
  rig.part("legBackFar", "legBackFar", deerLeg("deer_leg_far", false), 0, -45);
  rig.part("tail", "tail", deerTail(), -14, 0);
  rig.part("deerBody", "deer", deerBody(), 0, 0);
  rig.part("legFrontNear", "legFrontNear", deerLeg("deer_leg_near", true), 0, -45);
  rig.part("legBackNear", "legBackNear", deerLeg("deer_leg_near", true), 0, -45);
  rig.part("deerHead", "deerHead", deerHead(), 40, 60);
  rig.part("reins", "sleigh", reins(), 230, 60, -8);
  rig.part("sack", "sleigh", santa::sack("sack"), -100, 130);
  rig.part("santaBody", "santa", santa::body("santa_body"), 0, 70);
  rig.part("santaHead", "santaHead", santa::head("santa_head"), 6, 78);
  rig.part("runner", "sleigh", runner(), 10, -70);
  rig.part("sleigh", "sleigh", sleighBody(), 0, 40);
  rig.part("santaArm", "santaArm", santa::arm("santa_arm", true), 0, -62);

  auto& wait = rig.animation("animation");
  wait.rotate("deerHead", path1({{0, 0}, {0.3, -12}, {0.6, 4}, {0.9, -8}, {1.2, 0}}));
  wait.rotate("santaArm", path1({{0, 0}, {0.25, 150}, {0.45, 120}, {0.65, 150}, {0.85, 120}, {1.2, 0}}));
  wait.rotate("tail", swing(1.2, 3, 15));
  wait.rotate("santaHead", path1({{0, 0}, {0.4, 6}, {0.8, -4}, {1.2, 0}}));

  const double gallop = 0.6;
  auto& fly = rig.animation("fly");
  fly.rotate("legFrontNear", swing(gallop, 1, 38, -10));
  fly.rotate("legFrontFar", swing(gallop, 1, 38, -10, 0.12));
  fly.rotate("legBackNear", swing(gallop, 1, 34, 10, 0.5));
  fly.rotate("legBackFar", swing(gallop, 1, 34, 10, 0.62));
  fly.translate("deer", bob(gallop, 1, 14));
  fly.rotate("deer", swing(gallop, 1, 4));
  fly.rotate("deerHead", swing(gallop, 1, 6, 0, 0.25));
  fly.rotate("tail", swing(gallop, 2, 18));
  fly.translate("sleigh", bob(gallop, 1, 8));
  fly.rotate("sleigh", swing(gallop, 1, 2, 0, 0.3));
  fly.rotate("santaArm", swing(gallop, 1, 16, 140));
  fly.rotate("santaHead", swing(gallop, 1, 3));
  writeRig(ctx, rig, "song4/images/santa_1_reindeer");
}

ASSETGEN_FAMILY({.name = "rig-song4-sleigh",
                 .sources = {"rigs/song4_sleigh.cpp", "rigs/santa.cpp", "rigs/santa.hpp", "rigs/rig.cpp",
                             "rigs/rig.hpp", "rigs/skeleton.cpp", "rigs/skeleton.hpp", "kit"},
                 .build = buildSleigh});

}  // namespace
}  // namespace assetgen::rigs
