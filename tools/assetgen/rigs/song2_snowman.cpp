// Song 2's hill snowman: pops up out of the snow ("animation") and answers a touch with one of
// four little shows ("1" to "4"). He wears parts of song 1's wardrobe.

#include "rigs/snowman_parts.hpp"

namespace assetgen::rigs {
namespace {

constexpr double kLeftUp = -1, kRightUp = 1;

void buildSong2Snowman(const Context& ctx) {
  // A hill snowman is about 280 units tall (the scene sinks him 240 units to hide him), so the
  // wardrobe's body is shrunk by the root; the atlas is drawn for the near snowmen (scale 0.7).
  constexpr double kShrink = 0.3;
  Rig rig{.density = 0.7 * kShrink, .outlineBySize = true};
  rig.skeleton.width = 420 * kShrink;
  rig.skeleton.height = 920 * kShrink;
  snowman::addBonesAndSlots(rig);
  // The scene rests the rig on a hill by a point at the top of its bottom ball, so that the snow in
  // front hides the ball's lower half.
  rig.skeleton.bones.front().y = -140;
  rig.skeleton.bones.front().scaleX = kShrink;
  rig.skeleton.bones.front().scaleY = kShrink;
  for (const auto& [category, n] : std::initializer_list<std::pair<const char*, int>>{{"body", 1},
                                                                                      {"eyes", 8},
                                                                                      {"nose", 10},
                                                                                      {"mouth", 7},
                                                                                      {"hat", 2},
                                                                                      {"scarf", 1},
                                                                                      {"arms", 1},
                                                                                      {"buttons", 1}})
    snowman::dress(rig, "default", category, n);
  rig.skeleton.slots.erase(rig.skeleton.slots.begin());  // no shoes: his feet are in the snow
  std::erase_if(rig.skeleton.slots, [](const Slot& s) { return s.name == "hold"; });

  // Rising: squashed flat under the snow, then up with a springy stretch.
  auto& rise = rig.animation("animation");
  rise.scale("body",
             path2({{0, 1.3, 0.2}, {0.35, 0.9, 1.15}, {0.55, 1.06, 0.94}, {0.75, 0.98, 1.02}, {0.9, 1, 1}}));
  rise.rotate("armLeft", path1({{0, 40 * -kLeftUp}, {0.45, 30 * kLeftUp}, {0.9, 0}}));
  rise.rotate("armRight", path1({{0, 40 * -kRightUp}, {0.45, 30 * kRightUp}, {0.9, 0}}));
  rise.translate("hat", path2({{0, 0, 0}, {0.35, 0, 40}, {0.6, 0, 0}, {0.9, 0, 0}}));

  // 1: waves hello with both arms.
  auto& show1 = rig.animation("1");
  show1.rotate("armLeft", swing(1.6, 3, 30 * kLeftUp, 30 * kLeftUp));
  show1.rotate("armRight", swing(1.6, 3, 30 * kRightUp, 30 * kRightUp, 0.5));
  show1.rotate("head", swing(1.6, 2, 6));
  // 2: the hat hops off and back.
  auto& show2 = rig.animation("2");
  show2.translate("hat", path2({{0, 0, 0}, {0.4, 0, 180}, {0.8, 0, 0}, {0.9, 0, -8}, {1.0, 0, 0}}));
  show2.rotate("hat", path1({{0, 0}, {0.27, 120}, {0.53, 240}, {0.8, 360}}, Curve::linear));
  show2.scale("eyes", path2({{0, 1, 1}, {0.2, 1.3, 1.3}, {0.8, 1.3, 1.3}, {1.0, 1, 1}}));
  // 3: a wiggle dance.
  auto& show3 = rig.animation("3");
  show3.rotate("body", swing(1.8, 4, 10));
  show3.rotate("armLeft", swing(1.8, 4, 25 * kLeftUp, 0, 0.5));
  show3.rotate("armRight", swing(1.8, 4, 25 * kRightUp));
  // 4: two happy hops.
  auto& show4 = rig.animation("4");
  show4.translate("body", bob(1.2, 2, 70));
  show4.scale("body",
              path2({{0, 1.1, 0.9}, {0.3, 0.94, 1.08}, {0.6, 1.1, 0.9}, {0.9, 0.94, 1.08}, {1.2, 1, 1}}));
  show4.rotate("armLeft", path1({{0, 0}, {0.3, 60 * kLeftUp}, {0.9, 60 * kLeftUp}, {1.2, 0}}));
  show4.rotate("armRight", path1({{0, 0}, {0.3, 60 * kRightUp}, {0.9, 60 * kRightUp}, {1.2, 0}}));
  writeRig(ctx, rig, "song2/images/snowman");
}

ASSETGEN_FAMILY({.name = "rig-song2-snowman",
                 .sources = {"rigs/song2_snowman.cpp", "rigs/snowman_parts.cpp", "rigs/snowman_parts.hpp",
                             "rigs/rig.cpp", "rigs/rig.hpp", "rigs/skeleton.cpp", "rigs/skeleton.hpp",
                             "rigs/preview.cpp", "kit"},
                 .build = buildSong2Snowman});

}  // namespace
}  // namespace assetgen::rigs
