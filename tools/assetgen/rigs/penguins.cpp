/*
 * Builds four jointed penguins out of drawing code and turns them into skeleton files and sheet
 * frames. Small builders return a part, meaning a region name, a box in rig units and a closure
 * that draws it; a setup function per penguin hangs those parts on bones and keys the two
 * animations. `rig` makes the root bone first and then runs one setup. `frames` and
 * `writeSkeletons` both start from `rig`, so the pictures and the attachments that refer to them
 * share the same region names, density and sizes.
 */
#include "rigs/penguins.hpp"

#include <algorithm>
#include <filesystem>

#include "kit/canvas.hpp"
#include "rigs/preview.hpp"

namespace assetgen::rigs::penguins {

namespace {

using namespace kit;

constexpr Color back = hex("#26324F");
constexpr Color belly = hex("#FDFBF5");
constexpr Color beak = hex("#F6A623");
constexpr Color scarves[] = {palette::red, palette::green, palette::blue, palette::purple};

// The round body: dark back, white belly, optional face and feet, a little scarf.
Part body(int n, bool withFace, bool withFeet) {
  // The closure captures its three settings by value, since it runs long after this call has
  // returned.
  return {
      "images/body", 200, 250, [n, withFace, withFeet](Canvas& c) {
        // The feet come first so that the body covers their upper part: they span y 222 to 244,
        // and the body's lowest point is at 238.
        if (withFeet)
          for (double x : {68.0, 132.0}) shape(c, ellipsePath(x, 233, 28, 11), {.fill = beak});
        Path outer = smoothPath(
            {{100, 10}, {160, 40}, {186, 140}, {170, 220}, {100, 238}, {30, 220}, {14, 140}, {40, 40}}, true,
            0.9);
        shape(c, outer, {.fill = back});
        shape(
            c,
            smoothPath(
                {{100, 70}, {150, 110}, {160, 180}, {136, 222}, {100, 230}, {64, 222}, {40, 180}, {50, 110}},
                true, 0.9),
            {.fill = belly, .highlight = false});
        // The face patch, white around the eyes.
        shape(c, smoothPath({{100, 40}, {140, 56}, {146, 96}, {100, 110}, {54, 96}, {60, 56}}, true, 0.9),
              {.fill = belly, .outline = 0, .highlight = false});
        // The scarf colour goes by penguin number: 1 is red, 4 is purple, and 5 would be red
        // again. `n` must be at least 1, or the index turns negative.
        shape(c, roundedRectPath(44, 112, 112, 22, 11),
              {.fill = scarves[(n - 1) % 4], .outline = c.outline * 0.8});
        // Without a face here, the caller has to add eyes and nose as parts of their own, as
        // penguins 2 and 4 do to animate them.
        if (withFace) {
          face(c, {.cx = 100, .cy = 80, .size = 100, .eyeSpacing = 0.34, .smile = false});
          shape(c, polygonPath({{86, 88}, {114, 88}, {100, 106}}, 5),
                {.fill = beak, .outline = c.outline * 0.7});
        }
      }};
}

// Both sides share one box and differ in the tilt of the ellipse, 12 degrees one way or the other.
Part flipper(const std::string& region, bool left) {
  return {region, 60, 110,
          [left](Canvas& c) { shape(c, ellipsePath(30, 55, 20, 48, left ? 12 : -12), {.fill = back}); }};
}

Part foot(const std::string& region) {
  return {region, 70, 40, [](Canvas& c) { shape(c, ellipsePath(35, 22, 28, 13), {.fill = beak}); }};
}

Part eye(const std::string& region) {
  return {region, 36, 44, [](Canvas& c) {
            shape(c, ellipsePath(18, 22, 12.5, 16.5),  // its outline inside the image
                  {.fill = palette::eye, .gradient = false, .highlight = false});
            fill(c, circlePath(13, 15, 6), withAlpha(palette::white, 0.95));
          }};
}

Part nose(const std::string& region) {
  return {region, 44, 36, [](Canvas& c) {
            shape(c, polygonPath({{6, 8}, {38, 8}, {22, 30}}, 6), {.fill = beak});
          }};
}

Part snowBall(const std::string& region) {
  return {region, 50, 50, [](Canvas& c) {
            shape(c, circlePath(25, 25, 19), {.fill = palette::snow});
            fill(c, circlePath(31, 31, 6), withAlpha(palette::iceBlue, 0.7));
          }};
}

Part shadow(const std::string& region) {
  return {region, 220, 50, [](Canvas& c) { groundShadow(c, 110, 25, 100, 20, 0.22); }};
}

// Bone positions are y-up and relative to the parent. The legs hang from the root, not from the
// body, so the body can sway and squash while the feet stay put. Parts are added from back to
// front: legs and flippers first, then the body over them.
void setupPenguin1(Rig& r) {
  r.bone("body", "root", 0, 20);
  r.bone("hand_l", "body", -80, 150);
  r.bone("hand_r", "body", 80, 150);
  r.bone("leg_l", "root", -34, 10);
  r.bone("leg_r", "root", 34, 10);
  r.part("leg_l", "leg_l", foot("images/leg_l"), 0, 0);
  r.part("leg_r", "leg_r", foot("images/leg_r"), 0, 0);
  // The picture's centre sits 40 below the bone, so the flipper hangs from the shoulder and
  // rotating the bone swings it there instead of spinning it about its middle.
  r.part("hand_l", "hand_l", flipper("images/hand_l", true), -6, -40, -15);
  r.part("hand_r", "hand_r", flipper("images/hand_r", false), 6, -40, 15);
  // The body bone is 20 above the root, and the box is about 250 high and centred 110 above the
  // bone, so its lower edge ends about 5 above the root.
  r.part("body", "body", body(1, true, false), 0, 110);
  auto& idle = r.animation("idle");
  idle.rotate("body", swing(1.6, 1, 4));
  idle.rotate("hand_l", swing(1.6, 2, 8, 0, 0.25));
  idle.rotate("hand_r", swing(1.6, 2, 8, 0, 0.75));
  // The feet lift in turn, half a loop apart: the left peaks at 0.4 s, the right at 1.2 s, both by
  // 8. First and last keys are equal so that the loop closes without a jump.
  idle.translate("leg_l", path2({{0, 0, 0}, {0.4, 0, 8}, {0.8, 0, 0}, {1.6, 0, 0}}));
  idle.translate("leg_r", path2({{0, 0, 0}, {0.8, 0, 0}, {1.2, 0, 8}, {1.6, 0, 0}}));
  auto& action = r.animation("action");
  // Two jumps, 70 and then 50 high, each after a dip below the resting height (-16 and -10).
  action.translate("body", path2({{0, 0, 0},
                                  {0.2, 0, -16},
                                  {0.5, 0, 70},
                                  {0.8, 0, 0},
                                  {0.95, 0, -10},
                                  {1.1, 0, 50},
                                  {1.35, 0, 0},
                                  {1.5, 0, 0}}));
  // Width and height move against each other to keep the volume roughly constant: 1.12 * 0.88 is
  // about 0.99.
  action.scale("body", path2({{0, 1, 1},
                              {0.2, 1.12, 0.88},
                              {0.45, 0.92, 1.1},
                              {0.8, 1.1, 0.9},
                              {1.0, 1, 1},
                              {1.35, 1.08, 0.92},
                              {1.5, 1, 1}}));
  action.rotate("hand_l", path1({{0, 0}, {0.3, -110}, {0.5, -80}, {0.7, -110}, {1.2, -90}, {1.5, 0}}));
  action.rotate("hand_r", path1({{0, 0}, {0.3, 110}, {0.5, 80}, {0.7, 110}, {1.2, 90}, {1.5, 0}}));
  // The legs do not inherit the body's movement, so they need their own keys for both jumps: 60 up
  // at 0.5 s while the body is at 70, then 44 at 1.1 s while it is at 50.
  action.translate("leg_l", path2({{0, 0, 0}, {0.5, -10, 60}, {0.8, 0, 0}, {1.1, -8, 44}, {1.35, 0, 0}}));
  action.translate("leg_r", path2({{0, 0, 0}, {0.5, 10, 60}, {0.8, 0, 0}, {1.1, 8, 44}, {1.35, 0, 0}}));
}

void setupPenguin2(Rig& r) {
  r.bone("body", "root", 0, 0);
  r.bone("hand_l", "body", -84, 140);
  r.bone("hand_r", "body", 84, 140);
  // A common parent for both eyes lets one track move the glance and another the blink, while each
  // eye can still be scaled by itself.
  r.bone("eyes", "body", 0, 168);
  r.bone("eye_l", "eyes", -18, 0);
  r.bone("eye_r", "eyes", 18, 0);
  r.bone("nose", "body", 0, 148);
  r.part("hand_l", "hand_l", flipper("images/hand_l", true), -6, -40, -15);
  r.part("hand_r", "hand_r", flipper("images/hand_r", false), 6, -40, 15);
  r.part("body", "body", body(2, false, true), 0, 125);
  r.part("eye_l", "eye_l", eye("images/eye_l"), 0, 0);
  r.part("eye_r", "eye_r", eye("images/eye_r"), 0, 0);
  r.part("nose", "nose", nose("images/nose"), 0, 0);
  auto& idle = r.animation("idle");
  // Looks to one side from 0.8 to 1.6 s and to the other from 1.8 to 2.6 s, then back to the
  // middle for the loop.
  idle.translate("eyes", path2({{0, 0, 0},
                                {0.6, 0, 0},
                                {0.8, -6, 0},
                                {1.6, -6, 0},
                                {1.8, 6, 0},
                                {2.6, 6, 0},
                                {2.8, 0, 0},
                                {3.2, 0, 0}}));
  // The blink falls at 1.2 to 1.36 s, inside the first sideways look. Only the height shrinks, to
  // a tenth, and both eyes close together because the track is on their parent.
  idle.scale("eyes",
             path2({{0, 1, 1}, {1.2, 1, 1}, {1.28, 1, 0.1}, {1.36, 1, 1}, {3.2, 1, 1}}, Curve::linear));
  idle.scale("body", squash(3.2, 2, 0.02));
  idle.rotate("hand_l", swing(3.2, 2, 6));
  idle.rotate("hand_r", swing(3.2, 2, 6, 0, 0.5));
  auto& action = r.animation("action");
  for (int i = 0; i < 4; ++i) {
    // Each flap lasts 0.3 s and starts where the previous one ended; both have the value 0 there,
    // so the joint does not show. The fourth runs from 0.9 to 1.2 s, where the other action tracks
    // end too.
    double t = i * 0.3;
    action.rotate("hand_l", path1({{t, 0}, {t + 0.15, -70}, {t + 0.3, 0}}));
    action.rotate("hand_r", path1({{t, 0}, {t + 0.15, 70}, {t + 0.3, 0}}));
  }
  action.translate("body", path2({{0, 0, 0}, {0.3, 0, 30}, {0.6, 0, 0}, {0.9, 0, 30}, {1.2, 0, 0}}));
  // The eyes are scaled one by one so that each grows about its own centre; scaling "eyes" would
  // also push them apart.
  action.scale("eye_l", path2({{0, 1, 1}, {0.2, 1.4, 1.4}, {1.0, 1.4, 1.4}, {1.2, 1, 1}}));
  action.scale("eye_r", path2({{0, 1, 1}, {0.2, 1.4, 1.4}, {1.0, 1.4, 1.4}, {1.2, 1, 1}}));
  // The nose stretches at 0.3 and 0.9 s, the tops of the two hops.
  action.scale("nose", path2({{0, 1, 1}, {0.3, 1, 1.5}, {0.6, 1, 1}, {0.9, 1, 1.5}, {1.2, 1, 1}}));
}

// The face is painted on the body, so this rig has no eye or nose bones. The single flipper is
// added after the body and therefore lies over it when it waves.
void setupPenguin3(Rig& r) {
  r.bone("body", "root", 0, 0);
  r.bone("hand", "body", 84, 140);
  r.part("body", "body", body(3, true, true), 0, 125);
  r.part("hand", "hand", flipper("images/hand", false), 6, -40, 15);
  auto& idle = r.animation("idle");
  idle.rotate("body", swing(2.0, 1, 3));
  idle.rotate("hand", path1({{0, 0}, {0.5, 20}, {1.0, 0}, {2.0, 0}}));
  auto& action = r.animation("action");
  // The arm goes up to 140 degrees and then waves between 140 and 110 until it drops back to 0 at
  // 1.5 s.
  action.rotate(
      "hand",
      path1({{0, 0}, {0.2, 140}, {0.4, 110}, {0.6, 140}, {0.8, 110}, {1.0, 140}, {1.2, 110}, {1.5, 0}}));
  action.translate("body",
                   path2({{0, 0, 0}, {0.25, 0, 24}, {0.5, 0, 0}, {1.0, 0, 0}, {1.25, 0, 24}, {1.5, 0, 0}}));
  action.rotate("body", path1({{0, 0}, {0.5, -6}, {1.0, 6}, {1.5, 0}}));
}

void setupPenguin4(Rig& r) {
  r.bone("body", "root", 0, 0);
  r.bone("arm_l", "body", -84, 140);
  r.bone("arm_r", "body", 84, 140);
  // A child of the arm, so the ball stays in the hand through every arm rotation without keys of
  // its own.
  r.bone("snow_ball", "arm_r", 10, -84);
  r.bone("eye_l", "body", -18, 168);
  r.bone("eye_r", "body", 18, 168);
  r.bone("nose", "body", 0, 148);
  // Attached to the root, so the shadow stays on the ground while the body tilts; added first, so
  // it lies behind everything.
  r.part("dark", "root", shadow("images/dark"), 0, 6);
  r.part("arm_l", "arm_l", flipper("images/arm_l", true), -6, -40, -15);
  r.part("body", "body", body(4, false, true), 0, 125);
  r.part("eye_l", "eye_l", eye("images/eye_l"), 0, 0);
  r.part("eye_r", "eye_r", eye("images/eye_r"), 0, 0);
  r.part("nose", "nose", nose("images/nose"), 0, 0);
  // This arm comes after the body and face, and the ball after the arm, so the throw passes in
  // front of the penguin; the other arm stays behind.
  r.part("arm_r", "arm_r", flipper("images/arm_r", false), 6, -40, 15);
  r.part("snow_ball", "snow_ball", snowBall("images/snow_ball"), 0, 0);
  auto& idle = r.animation("idle");
  idle.rotate("arm_r", swing(1.8, 1, 10, 30));
  idle.rotate("body", swing(1.8, 1, 3));
  idle.scale("eye_l",
             path2({{0, 1, 1}, {1.0, 1, 1}, {1.08, 1, 0.1}, {1.16, 1, 1}, {1.8, 1, 1}}, Curve::linear));
  idle.scale("eye_r",
             path2({{0, 1, 1}, {1.0, 1, 1}, {1.08, 1, 0.1}, {1.16, 1, 1}, {1.8, 1, 1}}, Curve::linear));
  idle.color("snow_ball", {{0, "ffffffff"}});
  // Throw: wind up behind, fling forward, the ball flies off and a new one is made.
  auto& action = r.animation("action");
  // Starts and ends at 30 degrees, the raised position that holds the ball, not at 0.
  action.rotate("arm_r", path1({{0, 30}, {0.35, 150}, {0.55, -40}, {0.9, -20}, {1.4, 30}}));
  action.rotate("body", path1({{0, 0}, {0.35, 8}, {0.55, -8}, {0.9, 0}}));
  // These offsets are in the arm's space, so the flight path turns with the arm. The ball goes
  // back to the hand within 0.01 s, which must not happen before it is fully transparent at 1.0 s.
  action.translate("snow_ball",
                   path2({{0, 0, 0}, {0.5, 0, 0}, {1.0, 260, 160}, {1.01, 0, 0}}, Curve::linear));
  // Fades out from 0.8 to 1.0 s, stays invisible until 1.2 s while the ball is back in the hand,
  // then fades in until 1.4 s. Shortening the invisible stretch would expose the return.
  action.color("snow_ball", {{0, "ffffffff"},
                             {0.8, "ffffffff"},
                             {1.0, "ffffff00", Curve::stepped},
                             {1.2, "ffffff00"},
                             {1.4, "ffffffff"}});
}

}  // namespace

Rig rig(int n) {
  // Density is atlas pixels per rig unit: the body, 200 units wide, becomes 120 pixels for penguin
  // 3 and 110 for the others.
  Rig r{.density = n == 3 ? 0.6 : 0.55};
  r.skeleton.width = 260;
  r.skeleton.height = 280;
  // Must precede the setup functions: they use "root" as a parent, and `validate` rejects a bone
  // whose parent is not before it.
  r.bone("root", "", 0, 0);
  switch (n) {
    case 1:
      setupPenguin1(r);
      break;
    case 2:
      setupPenguin2(r);
      break;
    case 3:
      setupPenguin3(r);
      break;
    // Any number other than 1, 2 or 3 ends up here, not just 4.
    default:
      setupPenguin4(r);
      break;
  }
  return r;
}

std::vector<kit::Frame> frames(int n) {
  Rig r = rig(n);
  std::vector<kit::Frame> out;
  // `parts` holds each region once, so no frame name repeats. The recipes copy what they need, so
  // the frames stay usable after `r` is gone.
  for (const auto& p : r.parts)
    out.push_back({.name = "penguin" + std::to_string(n) + "/" + p.region,
                   .width = imagePixels(p.width, r.density),
                   .height = imagePixels(p.height, r.density),
                   .draw = imageRecipe(r, p),
                   .runsOff = p.runsOff});
  std::sort(out.begin(), out.end(), [](const kit::Frame& a, const kit::Frame& b) { return a.name < b.name; });
  return out;
}

void writeSkeletons(const Context& ctx) {
  for (int n = 1; n <= 4; ++n) {
    Rig r = rig(n);
    const std::string base = "song4/images/penguin" + std::to_string(n);
    // Runs before the file is opened, so a broken rig throws and leaves its JSON unwritten;
    // penguins earlier in the loop are already on disk by then.
    validate(r.skeleton, regionNames(r), base);
    writeSkeleton(ctx, r.skeleton, base + ".json");
    // Their pictures live in the scene sheet, so writeRig's preview does not come for them.
    if (auto dir = previewFolder(); !dir.empty()) {
      std::filesystem::create_directories(dir);
      writePreview(r, {}, dir + "/song4_images_penguin" + std::to_string(n) + ".png");
    }
  }
}

}  // namespace assetgen::rigs::penguins

namespace assetgen::rigs {
namespace {
ASSETGEN_FAMILY({.name = "rig-song4-penguins",
                 .sources = {"rigs/penguins.cpp", "rigs/penguins.hpp", "rigs/rig.cpp", "rigs/rig.hpp",
                             "rigs/skeleton.cpp", "rigs/skeleton.hpp", "kit"},
                 .build = penguins::writeSkeletons});
}  // namespace
}  // namespace assetgen::rigs
