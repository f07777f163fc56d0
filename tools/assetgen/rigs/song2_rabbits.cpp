// Song 2's two leaping rabbits: one jumps up and to the right, the other down and to the left.
// One drawing, facing right; the left-going rig mirrors its root bone. "leap" loops while the
// scene carries the rabbit along its arc: legs kick, ears stream, the body stretches.

#include "kit/canvas.hpp"
#include "rigs/rig.hpp"

namespace assetgen::rigs {
namespace {

using namespace kit;

constexpr Color coat = hex("#D9CBBE");
constexpr Color belly = hex("#FFF8F0");
// The nose in head() is painted with this colour too, so changing it alters more than the ears.
constexpr Color earPink = hex("#F6A5B8");

Part body() {
  return {"body", 180, 120, [](Canvas& c) {
            shape(c,
                  smoothPath({{18, 70}, {50, 24}, {120, 18}, {168, 50}, {166, 92}, {120, 112}, {50, 110}},
                             true, 0.8),
                  {.fill = coat});
            fill(c, ellipsePath(110, 90, 44, 16), withAlpha(belly, 0.9));
          }};
}

Part head() {
  return {"head", 120, 110, [](Canvas& c) {
            shape(c, ellipsePath(58, 58, 50, 44), {.fill = coat});
            fill(c, ellipsePath(82, 76, 22, 16), belly);
            face(c, {.cx = 66, .cy = 56, .size = 80, .eyeSpacing = 0.42, .smileWidth = 0.2, .lookX = 0.6});
            shape(c, ellipsePath(92, 62, 8, 6), {.fill = earPink, .outline = c.outline * 0.6});
          }};
}

Part ear(const std::string& region, bool near) {
  // The far ear is a shade darker, so the two ears need separate regions. The drawing captures the
  // colour by value because f is gone once ear() returns.
  Color f = near ? coat : darker(coat, 0.1);
  return {region, 44, 120, [f](Canvas& c) {
            shape(c, ellipsePath(22, 60, 18, 54), {.fill = f});
            fill(c, ellipsePath(22, 64, 8, 40), earPink);
          }};
}

Part frontLeg() {
  return {"leg_front", 40, 70, [](Canvas& c) {
            shape(c, roundedRectPath(10, 4, 20, 54, 10), {.fill = coat});
            shape(c, ellipsePath(22, 56, 14, 8), {.fill = belly});  // the foot, inside the image
          }};
}

Part backLeg() {
  return {"leg_back", 110, 80, [](Canvas& c) {
            shape(c, ellipsePath(40, 32, 34, 26), {.fill = coat});
            // The foot ends at x 104 of 110 and y 72 of 80, which leaves a margin for its outline.
            shape(c, roundedRectPath(30, 50, 74, 22, 11), {.fill = belly});
          }};
}

Part tail() {
  return {"tail", 50, 50, [](Canvas& c) { shape(c, circlePath(25, 25, 19), {.fill = belly}); }};
}

void buildRabbit(const Context& ctx, const std::string& path, bool mirrored) {
  Rig rig{.density = 0.75};
  rig.skeleton.width = 300;
  rig.skeleton.height = 220;
  rig.bone("root", "", 0, 0);
  // Must directly follow the root's creation, since bones.back() is whichever bone was added last.
  // Every other bone descends from the root, so this one sign flips the whole rabbit, its motion
  // included.
  if (mirrored) rig.skeleton.bones.back().scaleX = -1;
  rig.bone("body", "root", 0, 30);
  // The ears hang from the head and the head from the body, so a turn of the body carries them
  // all, and their own swings add to it.
  rig.bone("head", "body", 70, 40);
  rig.bone("earFar", "head", -4, 40);
  rig.bone("earNear", "head", 12, 40);
  rig.bone("legFront", "body", 50, -30);
  rig.bone("legBack", "body", -50, -10);
  rig.bone("tail", "body", -86, 14);

  // Parts are listed from back to front: the far ear and tail lie behind the body, the near ear
  // over the head.
  rig.part("earFar", "earFar", ear("ear_far", false), -10, 50, 30);
  rig.part("tail", "tail", tail(), 0, 0);
  rig.part("legBack", "legBack", backLeg(), 10, -20);
  rig.part("body", "body", body(), 0, 0);
  rig.part("legFront", "legFront", frontLeg(), 0, -28);
  rig.part("head", "head", head(), 20, 0);
  rig.part("earNear", "earNear", ear("ear_near", true), -14, 50, 24);

  const double t = 0.8;
  auto& leap = rig.animation("leap");
  // Stretched out in flight, then tucked, then stretched again.
  leap.rotate("legBack", path1({{0, -30}, {t * 0.5, 20}, {t, -30}}));
  // Opposes the back leg: 40 against -30 at the start, -20 against 20 at 0.4 s. First and last
  // keys match, so the loop has no jump.
  leap.rotate("legFront", path1({{0, 40}, {t * 0.5, -20}, {t, 40}}));
  // Width and height change in opposite directions, which roughly keeps the body's area: 1.08 *
  // 0.94 is about 1.02.
  leap.scale("body", path2({{0, 1.08, 0.94}, {t * 0.5, 0.94, 1.06}, {t, 1.08, 0.94}}));
  leap.rotate("body", swing(t, 1, 5));
  leap.rotate("head", swing(t, 1, 6, 0, 0.5));
  leap.rotate("earNear", swing(t, 2, 10, -8));
  // Same swing as the near ear but for the final 0.2, which keeps the two from moving in lockstep.
  leap.rotate("earFar", swing(t, 2, 10, -8, 0.2));
  leap.rotate("tail", swing(t, 2, 14));
  writeRig(ctx, rig, path);
}

ASSETGEN_FAMILY({.name = "rig-song2-rabbits",
                 .sources = {"rigs/song2_rabbits.cpp", "rigs/rig.cpp", "rigs/rig.hpp", "rigs/skeleton.cpp",
                             "rigs/skeleton.hpp", "kit"},
                 .build = [](const Context& ctx) {
                   // Both rigs share all parts and keys, so an edit to either shows in both
                   // rabbits.
                   buildRabbit(ctx, "song2/images/rabbit-going-upright", false);
                   buildRabbit(ctx, "song2/images/rabbit-going-downleft", true);
                 }});

}  // namespace
}  // namespace assetgen::rigs
