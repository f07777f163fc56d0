// Song 1's snowman: one body that wears any combination of the picker's parts (one skin per
// item), eight idles and twelve actions for the taps.

#include <functional>
#include <vector>

#include "rigs/preview.hpp"
#include "rigs/snowman_parts.hpp"

namespace assetgen::rigs {
namespace {

// One row of the table that drives both the skins and the preview outfits. The key and the prefix
// are separate because they can differ: the row for the arms passes "arms" to `dress`, but its
// skins are named "arm1" to "arm6".
struct Category {
  const char* key;         // the picker's category, also what `dress` takes
  const char* skinPrefix;  // skin name = prefix + n
  int count;
};
// The counts come from the header's constants, so raising one there adds skins here without
// touching the loops. Numbering runs from 1 to count, with no item 0.
constexpr Category kCategories[] = {
    {"body", "body", snowman::kBodies},  {"eyes", "eyes", snowman::kEyes},
    {"nose", "nose", snowman::kNoses},   {"mouth", "mouth", snowman::kMouths},
    {"hat", "hat", snowman::kHats},      {"scarf", "scarf", snowman::kScarves},
    {"arms", "arm", snowman::kArms},     {"buttons", "buttons", snowman::kButtons},
    {"shoes", "shoes", snowman::kShoes}, {"hold", "hold", snowman::kHolds},
};

// Raising an arm: the left arm points to -x, so it rises turning clockwise.
constexpr double kLeftUp = -1, kRightUp = 1;

// Squeezes the eyes to a tenth of their height and back in 0.16 seconds, leaving the width alone.
// It writes to the scale of "eyes", so it shares that track with anything else in the animation
// that scales them.
void blink(Animation& a, double at) {
  a.scale("eyes", path2({{at, 1, 1}, {at + 0.08, 1, 0.1}, {at + 0.16, 1, 1}}, Curve::linear));
}

// Each animation is taken by reference, since keys added to a copy would never reach the rig. The
// key lists written out here start and end at rest (0 for turns and moves, 1 for scale), so one
// idle can follow another without a jump.
void idles(Rig& rig) {
  // 1: breathing, with a blink.
  auto& i1 = rig.animation("idle1");
  i1.scale("body", squash(2.4, 2, 0.015));
  blink(i1, 1.6);
  i1.rotate("armLeft", swing(2.4, 2, 3));
  i1.rotate("armRight", swing(2.4, 2, 3, 0, 0.5));
  // 2: looks around.
  auto& i2 = rig.animation("idle2");
  i2.rotate("head", path1({{0, 0}, {0.6, 8}, {1.4, 8}, {2.0, -8}, {2.8, -8}, {3.2, 0}}));
  // The eyes slide to the side the head leans to. A positive turn is anticlockwise and tips the
  // head towards -x, so 8 degrees goes with -8 units; the times match the head's keys.
  i2.translate("eyes", path2({{0, 0, 0}, {0.6, -8, 0}, {1.4, -8, 0}, {2.0, 8, 0}, {2.8, 8, 0}, {3.2, 0, 0}}));
  // 3: sways.
  auto& i3 = rig.animation("idle3");
  i3.rotate("body", swing(2.6, 1, 3));
  i3.rotate("hat", swing(2.6, 1, 4, 0, 0.2));
  // 4: a little wave.
  auto& i4 = rig.animation("idle4");
  // The right arm rises with positive angles, so no sign factor is needed here.
  i4.rotate("armRight", path1({{0, 0}, {0.4, 40}, {0.7, 25}, {1.0, 40}, {1.3, 25}, {1.8, 0}}));
  blink(i4, 2.0);
  i4.rotate("head", path1({{0, 0}, {0.5, -5}, {1.8, -5}, {2.4, 0}}));
  // 5: two tiny hops.
  auto& i5 = rig.animation("idle5");
  i5.translate("body", bob(1.2, 2, 18));
  // The body is tallest at 0.3 and 0.9, in the middle of each hop, and flattest at 0.6, where the
  // two hops meet.
  i5.scale("body", path2({{0, 1, 1}, {0.3, 0.98, 1.03}, {0.6, 1.03, 0.97}, {0.9, 0.98, 1.03}, {1.2, 1, 1}}));
  i5.rotate("armLeft", swing(1.2, 2, 8 * kLeftUp));
  i5.rotate("armRight", swing(1.2, 2, 8 * kRightUp));
  // 6: head tilt and a slow blink.
  auto& i6 = rig.animation("idle6");
  i6.rotate("head", path1({{0, 0}, {0.5, 10}, {1.6, 10}, {2.2, 0}}));
  // Both blinks fall while the head is held at 10 degrees, from 0.5 to 1.6. The first ends at
  // 1.06, well before the second starts at 1.3.
  blink(i6, 0.9);
  blink(i6, 1.3);
  // 7: arms flap.
  auto& i7 = rig.animation("idle7");
  i7.rotate("armLeft", swing(1.6, 3, 12 * kLeftUp));
  i7.rotate("armRight", swing(1.6, 3, 12 * kRightUp));
  // 8: tips the hat.
  auto& i8 = rig.animation("idle8");
  i8.rotate("hat", path1({{0, 0}, {0.4, 14}, {1.2, 14}, {1.6, 0}}));
  i8.translate("hat", path2({{0, 0, 0}, {0.4, 6, 22}, {1.2, 6, 22}, {1.6, 0, 0}}));
  // Nothing here ties the hat to the hand; they only look joined because the hat, arm and head
  // share the key times 0.4, 1.2 and 1.6. Retime them together.
  i8.rotate("armRight", path1({{0, 0}, {0.4, 70}, {1.2, 70}, {1.6, 0}}));
  i8.rotate("head", path1({{0, 0}, {0.4, -4}, {1.2, -4}, {1.6, 0}}));
}

void actions(Rig& rig) {
  // 1: a big jump.
  auto& a1 = rig.animation("action1");
  a1.translate("body",
               path2({{0, 0, 0}, {0.25, 0, -20}, {0.6, 0, 170}, {0.95, 0, 0}, {1.1, 0, -14}, {1.3, 0, 0}}));
  // Width and height change in opposite directions to keep the apparent bulk, for example 1.14 *
  // 0.86 = 0.98 in the crouch. The stretch at 0.45 comes on the way up, and the squash at 1.0 just
  // after the landing at 0.95.
  a1.scale(
      "body",
      path2({{0, 1, 1}, {0.25, 1.14, 0.86}, {0.45, 0.9, 1.12}, {0.8, 1, 1}, {1.0, 1.12, 0.88}, {1.3, 1, 1}}));
  a1.rotate("armLeft", path1({{0, 0}, {0.45, 50 * kLeftUp}, {1.0, 0}}));
  a1.rotate("armRight", path1({{0, 0}, {0.45, 50 * kRightUp}, {1.0, 0}}));
  // The feet get their own copy of the jump, with the same heights and times up to the landing.
  // They then stay at 0 while the body dips to -14 and settles.
  a1.translate("feet", path2({{0, 0, 0}, {0.25, 0, -20}, {0.6, 0, 170}, {0.95, 0, 0}, {1.3, 0, 0}}));
  // 2: a wiggle.
  auto& a2 = rig.animation("action2");
  a2.rotate("body", swing(1.4, 4, 12));
  a2.rotate("head", swing(1.4, 4, 10, 0, 0.5));
  // 3: waves both arms high.
  auto& a3 = rig.animation("action3");
  a3.rotate("armLeft", path1({{0, 0},
                              {0.3, 70 * kLeftUp},
                              {0.5, 40 * kLeftUp},
                              {0.7, 70 * kLeftUp},
                              {0.9, 40 * kLeftUp},
                              {1.1, 70 * kLeftUp},
                              {1.5, 0}}));
  a3.rotate("armRight", path1({{0, 0},
                               {0.3, 70 * kRightUp},
                               {0.5, 40 * kRightUp},
                               {0.7, 70 * kRightUp},
                               {0.9, 40 * kRightUp},
                               {1.1, 70 * kRightUp},
                               {1.5, 0}}));
  a3.translate("body", bob(1.5, 3, 10));
  // 4: the hat flips up and lands again.
  auto& a4 = rig.animation("action4");
  a4.translate("hat", path2({{0, 0, 0}, {0.5, 0, 240}, {1.0, 0, 0}, {1.1, 0, -10}, {1.25, 0, 0}}));
  // Steps of 120 degrees stay below a half turn, so the direction is clear even if a player turns
  // the shorter way between keys; 0 and 360 alone are the same pose. The full turn ends at 1.0,
  // just as the hat lands.
  a4.rotate("hat", path1({{0, 0}, {0.33, 120}, {0.66, 240}, {1.0, 360}}, Curve::linear));
  a4.scale("body",
           path2({{0, 1, 1}, {0.15, 1.06, 0.94}, {0.3, 1, 1}, {1.0, 1, 1}, {1.1, 1.05, 0.95}, {1.25, 1, 1}}));
  a4.scale("eyes", path2({{0, 1, 1}, {0.3, 1.3, 1.3}, {1.0, 1.3, 1.3}, {1.2, 1, 1}}));
  // 5: a side-step dance.
  auto& a5 = rig.animation("action5");
  a5.translate("root", path2({{0, 0, 0}, {0.4, -50, 0}, {0.8, 0, 0}, {1.2, 50, 0}, {1.6, 0, 0}}));
  // The lean follows the step: +8 degrees tips the body towards -x while the root is at -50, and
  // -8 goes with +50.
  a5.rotate("body", path1({{0, 0}, {0.4, 8}, {0.8, 0}, {1.2, -8}, {1.6, 0}}));
  a5.rotate("armLeft", swing(1.6, 2, 30 * kLeftUp));
  a5.rotate("armRight", swing(1.6, 2, 30 * kRightUp, 0, 0.5));
  // 6: the nose goes boing.
  auto& a6 = rig.animation("action6");
  a6.scale("nose", path2({{0, 1, 1}, {0.25, 1.7, 1.4}, {0.45, 0.8, 0.9}, {0.6, 1.3, 1.2}, {0.8, 1, 1}}));
  a6.scale("eyes", path2({{0, 1, 1}, {0.2, 0.7, 1.3}, {0.6, 1, 1}}));
  a6.rotate("head", path1({{0, 0}, {0.25, -6}, {0.5, 4}, {0.8, 0}}));
  // 7: the head spins right round.
  auto& a7 = rig.animation("action7");
  a7.rotate("head", path1({{0, 0}, {0.3, 120}, {0.6, 240}, {0.9, 360}}, Curve::linear));
  a7.rotate("armLeft", path1({{0, 0}, {0.45, 40 * kLeftUp}, {0.9, 0}}));
  a7.rotate("armRight", path1({{0, 0}, {0.45, 40 * kRightUp}, {0.9, 0}}));
  // 8: brrr, a shiver.
  auto& a8 = rig.animation("action8");
  a8.rotate("body", swing(1.2, 10, 2.5));
  a8.translate("head", swing(1.2, 12, 0));
  // A negative amount times the "up" sign lowers an arm: the left turns by +25 and the right by
  // -25.
  a8.rotate("armLeft", path1({{0, 0}, {0.2, -25 * kLeftUp}, {1.0, -25 * kLeftUp}, {1.2, 0}}));
  a8.rotate("armRight", path1({{0, 0}, {0.2, -25 * kRightUp}, {1.0, -25 * kRightUp}, {1.2, 0}}));
  blink(a8, 0.5);
  // 9: three bounces.
  auto& a9 = rig.animation("action9");
  a9.translate("body", bob(1.5, 3, 60));
  a9.translate("feet", bob(1.5, 3, 60));
  // One bounce takes 0.5 seconds, so the squash keys sit at 0, 0.5 and 1.0 and the stretch keys
  // halfway between them. Change these times along with the 1.5 and 3 given to `bob`.
  a9.scale("body", path2({{0, 1.08, 0.92},
                          {0.25, 0.95, 1.05},
                          {0.5, 1.08, 0.92},
                          {0.75, 0.95, 1.05},
                          {1.0, 1.08, 0.92},
                          {1.25, 0.95, 1.05},
                          {1.5, 1, 1}}));
  // 10: peeks to one side and the other.
  auto& a10 = rig.animation("action10");
  a10.rotate("body", path1({{0, 0}, {0.4, 16}, {0.8, 16}, {1.2, -16}, {1.6, -16}, {2.0, 0}}));
  a10.translate("eyes",
                path2({{0, 0, 0}, {0.4, -8, 0}, {0.8, -8, 0}, {1.2, 8, 0}, {1.6, 8, 0}, {2.0, 0, 0}}));
  // 11: stretches tall, then squashes.
  auto& a11 = rig.animation("action11");
  a11.scale("body", path2({{0, 1, 1},
                           {0.4, 0.88, 1.22},
                           {0.8, 0.88, 1.22},
                           {1.0, 1.15, 0.85},
                           {1.2, 0.96, 1.04},
                           {1.4, 1, 1}}));
  // The arms are held up for the same 0.4 to 0.8 as the stretch, and come down as the body
  // squashes.
  a11.rotate("armLeft", path1({{0, 0}, {0.4, 80 * kLeftUp}, {0.8, 80 * kLeftUp}, {1.1, 0}}));
  a11.rotate("armRight", path1({{0, 0}, {0.4, 80 * kRightUp}, {0.8, 80 * kRightUp}, {1.1, 0}}));
  // 12: claps.
  auto& a12 = rig.animation("action12");
  for (int i = 0; i < 4; ++i) {
    double t = 0.1 + i * 0.3;
    // The -1 reverses the raise, so the left arm turns +35 and the right -35. Each clap lasts 0.3
    // seconds, the same as the step between starts, so one ends at 0 where the next begins: 0.1 to
    // 0.4, then 0.4 to 0.7, up to 1.3.
    a12.rotate("armLeft", path1({{t, 0}, {t + 0.15, 35 * kLeftUp * -1}, {t + 0.3, 0}}));
    a12.rotate("armRight", path1({{t, 0}, {t + 0.15, 35 * kRightUp * -1}, {t + 0.3, 0}}));
  }
  a12.translate("body", bob(1.3, 2, 12));
  blink(a12, 0.7);
}

void buildFrosty(const Context& ctx) {
  Rig rig{.density = 0.65};
  rig.skeleton.width = 420;
  rig.skeleton.height = 920;
  // Bones and slots come first, because the skins fill these slots and the animations name these
  // bones. The slots carry no picture of their own, so what is drawn comes from the skins.
  snowman::addBonesAndSlots(rig);
  for (const auto& cat : kCategories)
    for (int n = 1; n <= cat.count; ++n)
      snowman::dress(rig, std::string(cat.skinPrefix) + std::to_string(n), cat.key, n);
  idles(rig);
  actions(rig);
  // The default items of the picker, for the review picture.
  rig.previewSkins = {"body1",  "eyes8", "nose10",   "mouth7", "hat1",
                      "scarf1", "arm1",  "buttons4", "shoes4", "hold5"};
  writeRig(ctx, rig, "song1/frosty/frosty");
  // The rig is already written by now; an empty folder name only skips the pictures.
  if (auto dir = previewFolder(); !dir.empty()) {
    // Every item of every category on some snowman: outfit k wears item k of each category.
    for (int page = 0; page < 3; ++page) {
      std::vector<std::vector<std::string>> outfits;
      // Three pages of four give k from 0 to 11, enough for the 12 hats, the largest category.
      // Shorter ones wrap round: k = 7 wears hat8, but body2 (7 % 3 + 1) and shoes3 (7 % 5 + 1). A
      // category of more than 12 would need more pages to be shown in full.
      for (int k = page * 4; k < page * 4 + 4; ++k) {
        std::vector<std::string> outfit;
        for (const auto& cat : kCategories)
          outfit.push_back(cat.skinPrefix + std::to_string(k % cat.count + 1));
        outfits.push_back(outfit);
      }
      writeOutfits(rig, outfits, dir + "/song1_frosty_outfits" + std::to_string(page + 1) + ".png");
    }
  }
}

// `buildFrosty` is local to this file, so this entry is what hands it to the generator.
ASSETGEN_FAMILY({.name = "rig-song1-frosty",
                 .sources = {"rigs/song1_frosty.cpp", "rigs/snowman_parts.cpp", "rigs/snowman_parts.hpp",
                             "rigs/rig.cpp", "rigs/rig.hpp", "rigs/skeleton.cpp", "rigs/skeleton.hpp",
                             "rigs/preview.cpp", "kit"},
                 .build = buildFrosty});

}  // namespace
}  // namespace assetgen::rigs
