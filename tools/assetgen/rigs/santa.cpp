/*
 * Draws Santa's body parts as recipes and assembles them into a figure that can walk. Each part
 * function returns a Part whose lambda paints back to front in the part's own units, and nothing
 * is painted until that recipe runs. addWalker hangs the parts on a chain of bones, the order of
 * its part calls deciding what covers what, and walkCycle then turns those same bones by name. The
 * sack stands apart: addWalker does not place it.
 */
#include "rigs/santa.hpp"

#include "kit/canvas.hpp"
#include "kit/fit.hpp"

namespace assetgen::rigs::santa {

using namespace kit;

namespace {

constexpr Color skin = hex("#F7C6A3");
constexpr Color coat = palette::red;
constexpr Color fur = hex("#FFF8EE");
constexpr Color boot = hex("#3B2A35");
constexpr Color mitten = hex("#2E7D46");
constexpr Color sackBrown = hex("#B9834D");

Style filled(Color c) {
  return {.fill = c};
}

}  // namespace

// Each part keeps its outlined drawing inside its image, shrunk about its middle if need be.
Part head(const std::string& region) {
  // The fit point (100, 112) is the centre of the face circle, so any shrinking draws hat and
  // beard in towards the face.
  return {
      region, 180, 200, fitInside(180, 200, {100, 112}, [](Canvas& c) {
        // Hat first: it bends back over the head to a pompom behind.
        shape(c, smoothPath({{40, 78}, {70, 30}, {120, 14}, {150, 40}, {150, 78}}, true, 0.9), filled(coat));
        shape(c, smoothPath({{70, 30}, {40, 22}, {18, 42}, {30, 60}, {50, 58}}, true, 0.9), filled(coat));
        // The pompom follows the hat's bent tip so that it covers the join, and the face comes
        // after both, in front of the hat.
        shape(c, circlePath(22, 58, 17), filled(fur));
        // Face.
        shape(c, circlePath(100, 112, 52), filled(skin));
        shape(c, circlePath(52, 114, 14), filled(skin));  // ear
        // Beard: a soft cloud from ear to chin.
        shape(c,
              smoothPath({{50, 120},
                          {70, 150},
                          {100, 140},
                          {132, 128},
                          {152, 118},
                          {160, 150},
                          {140, 188},
                          {100, 198},
                          {62, 186},
                          {44, 154}},
                         true, 0.8),
              filled(fur));
        face(c, {.cx = 112, .cy = 104, .size = 84, .eyeSpacing = 0.42, .smile = false, .lookX = 0.6});
        // Moustache and a round nose.
        shape(c, smoothPath({{96, 126}, {112, 116}, {136, 118}, {148, 130}, {128, 136}, {112, 130}}, true),
              filled(fur));
        shape(c, circlePath(128, 114, 11), filled(hex("#F28C8C")));
        // The mouth has to follow the beard and moustache, which would otherwise paint over it.
        stroke(c, arcPath(118, 146, 10, 20, 160), c.outline * 0.7, palette::plum);
        // Fur brim over the forehead.
        shape(c, roundedRectPath(40, 62, 120, 26, 13), filled(fur));
      })};
}

Part body(const std::string& region) {
  return {region, 190, 200, [](Canvas& c) {
            Path coatPath = smoothPath(
                {{50, 14}, {140, 14}, {172, 90}, {182, 170}, {150, 190}, {40, 190}, {8, 170}, {18, 90}}, true,
                0.7);
            shape(c, coatPath, filled(coat));
            clipped(c, coatPath, [&] {
              fill(c, rectPath(0, 160, 190, 40), fur);
              // Belt, buckle and front strip share one centre: the belt's middle is 110 + 22 / 2 =
              // 121, the buckle's 104 + 34 / 2 = 121, and strip and buckle are both centred on x =
              // 96. Move them together.
              fill(c, rectPath(0, 110, 190, 22), hex("#2B1D29"));
              fill(c, rectPath(88, 14, 16, 100), withAlpha(fur, 0.9));
            });
            shape(c, roundedRectPath(78, 104, 36, 34, 6),
                  {.fill = palette::gold, .outline = c.outline * 0.7});
            fill(c, roundedRectPath(88, 113, 16, 16, 3), hex("#2B1D29"));
            for (double y : {40.0, 70.0}) shape(c, circlePath(96, y, 6), filled(palette::gold));
            // The hem and belt run to the coat's edge and cover the inner half of its outline, so
            // the outline is stroked again on top.
            stroke(c, coatPath, c.outline, palette::plum);
          }};
}

Part arm(const std::string& region, bool front) {
  Color sleeve = front ? coat : darker(coat, 0.12);
  // The sleeve colour is captured by value because the recipe runs after this function has
  // returned.
  return {region, 70, 150, fitInside(70, 150, {35, 62}, [sleeve](Canvas& c) {
            shape(c, roundedRectPath(12, 4, 46, 104, 23), filled(sleeve));
            shape(c, roundedRectPath(8, 92, 54, 22, 11), filled(fur));
            shape(c, ellipsePath(35, 128, 24, 20), filled(mitten));
            shape(c, ellipsePath(54, 118, 9, 12, -30), filled(mitten));
          })};
}

Part leg(const std::string& region, bool front) {
  Color trouser = front ? coat : darker(coat, 0.12);
  return {
      // The trouser's top runs on up under the coat.
      region, 80, 120, fitInside(80, 120, {36, 52}, [trouser](Canvas& c) {
        // The trouser starts at y = -10, above the image. Edges::top goes both to the fit and to
        // the Part, so the two must be changed together.
        shape(c, roundedRectPath(14, -10, 44, 88, 18), filled(trouser));
        shape(c,
              smoothPath({{12, 70}, {58, 70}, {60, 92}, {76, 100}, {74, 116}, {10, 116}, {8, 92}}, true, 0.6),
              filled(boot));
        fill(c, roundedRectPath(10, 68, 50, 10, 5), fur);
      }, 2, Edges::top), Edges::top};
}

Part sack(const std::string& region) {
  return {region, 180, 200, fitInside(180, 200, {90, 110}, [](Canvas& c) {
            shape(c,
                  smoothPath(
                      {{70, 40}, {110, 40}, {160, 90}, {172, 150}, {150, 192}, {30, 192}, {8, 150}, {20, 90}},
                      true, 0.8),
                  filled(sackBrown));
            // Gifts peeking out of the open top.
            shape(c, roundedRectPath(54, 8, 40, 40, 6), filled(palette::green));
            fill(c, rectPath(70, 8, 8, 40), palette::gold);
            shape(c, roundedRectPath(88, 16, 38, 34, 6), filled(palette::blue));
            fill(c, rectPath(88, 29, 38, 8), palette::red);
            shape(c, roundedRectPath(60, 42, 64, 16, 8), filled(darker(sackBrown, 0.1)));
            detail(c, smoothPath({{50, 110}, {70, 130}, {60, 160}}, false));
            detail(c, smoothPath({{120, 100}, {130, 130}, {124, 170}}, false));
          })};
}

double addWalker(Rig& rig, const std::string& prefix) {
  // The hip hangs from a bone called "root", which must be in the rig already, as it is not added
  // here.
  rig.bone("hip", "root", 0, 108);
  rig.bone("legBack", "hip", -18, 0);
  rig.bone("legFront", "hip", 18, 0);
  rig.bone("chest", "hip", 0, 10);
  rig.bone("head", "chest", 6, 178);
  rig.bone("armBack", "chest", -40, 160);
  rig.bone("armFront", "chest", 44, 160);
  rig.part("armBack", "armBack", arm(prefix + "arm_back", false), 0, -62);
  // The leg's offset puts the boot on the ground: hip 108, image centre -52, half height 60, sole
  // at y = 116 in the image, so 108 - 52 + 60 - 116 = 0.
  rig.part("legBack", "legBack", leg(prefix + "leg_back", false), 6, -52);
  rig.part("legFront", "legFront", leg(prefix + "leg_front", true), 6, -52);
  rig.part("body", "chest", body(prefix + "body"), 0, 90);
  rig.part("head", "head", head(prefix + "head"), 6, 78);
  rig.part("armFront", "armFront", arm(prefix + "arm_front", true), 0, -62);
  return 178;
}

void walkCycle(Animation& anim, double duration, int cycles, double armSwing) {
  anim.rotate("legFront", swing(duration, cycles, 24));
  // Half a cycle of phase makes the back leg mirror the front one: when one is at +24 degrees the
  // other is at -24.
  anim.rotate("legBack", swing(duration, cycles, 24, 0, 0.5));
  // Two bobs for each leg cycle give one rise of the hip per step. The chest and head nod at the
  // same doubled rate.
  anim.translate("hip", bob(duration, cycles * 2, 8));
  anim.rotate("chest", swing(duration, cycles * 2, 2, -3));
  anim.rotate("head", swing(duration, cycles * 2, 3, 0, 0.25));
  if (armSwing != 0) {
    // Each arm swings against the leg of its own side. With armSwing 0 no arm keys are added, so
    // the arms keep their setup pose or whatever keys the caller gives them.
    anim.rotate("armFront", swing(duration, cycles, armSwing, 0, 0.5));
    anim.rotate("armBack", swing(duration, cycles, armSwing));
  }
}

}  // namespace assetgen::rigs::santa
