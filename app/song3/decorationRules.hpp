#pragma once
// Where song 3's decorations go when they are let go: the tree's outline as a triangle and the
// rules of each kind (stay, snap, or fall onto the outline, the floor or off the screen). Pure
// geometry in content units, so that every rule is tested without a scene.

#include <functional>

#include "app/songdata/song3Tree.hpp"

namespace app::song3 {

/// The tree's outline, fixed for the scene: a triangle with its tip at (centreX, treeTop) and its
/// base from treeLft to treeRht at treeBtm (songdata::song3Tree, here on a 960 × 640 screen).
struct treeBounds {
  float centreX = 480;                                   ///< halfW
  float treeTop = 320 - songdata::song3Tree::tipAbove;   ///< y of the tip: halfH − 260
  float treeBtm = 320 + songdata::song3Tree::baseBelow;  ///< y of the base: halfH + 200
  float treeLft = 480 - songdata::song3Tree::baseLeft;   ///< x of the base's left end: halfW − 222
  float treeRht = 480 + songdata::song3Tree::baseRight;  ///< x of the base's right end: halfW + 210
  float belowScreen = 690;                               ///< bottomY + 50: where falls off the screen end
  float leftHalfWidth = songdata::song3Tree::baseLeft;   ///< base half-width on the left
  float rightHalfWidth = songdata::song3Tree::baseRight; ///< base half-width on the right

  /// The outline of a screen whose content centre is (halfW, halfH) and bottom edge bottomY.
  static treeBounds forScreen(float halfW, float halfH, float bottomY);
  /// treeBtm − treeTop (460).
  float height() const { return treeBtm - treeTop; }
  /// x of the left and right slanted edges at height y.
  float leftEdgeAt(float y) const;
  float rightEdgeAt(float y) const;
  /// True inside the rectangle treeLft..treeRht × treeTop..treeBtm (edges included).
  bool boxContains(float x, float y) const;
};

/// How far an ornament may lie outside a slanted edge and still stay.
inline constexpr float ornamentTolerance = 20;
/// How far from the tip a tree top may be let go and still snap onto it.
inline constexpr float treeTopTolerance = 50;
/// How far beyond the base's ends the floor reaches for gifts.
inline constexpr float giftTolerance = 100;
/// The floor band for gifts: from this far above the base line ...
inline constexpr float floorAbove = 50;
/// ... to this far below it (a gift let go there stays) ...
inline constexpr float floorBelow = 120;
/// ... and a falling gift lands this far below the base line at most.
inline constexpr float floorLandingBelow = 150;

/// Where a fall ends: on the outline or the floor (a landing at `y`), or below the screen.
struct fallTarget {
  float y = 0;         ///< the end height of the fall
  bool lands = false;  ///< true: it stays there; false: it left the screen and goes away
  /// The fall's duration for one that starts at `fromY`: 2 ms per unit (never negative).
  double durationFrom(float fromY) const;
};

/// True when an ornament let go at (x, y) stays there.
bool ornamentStays(const treeBounds& tree, float x, float y);
/// Where a falling ornament ends: straight down onto the outline below it, or off the screen when
/// it lies beside the tree or below its base.
fallTarget ornamentFall(const treeBounds& tree, float x, float y);

/// True when lights or a tree wrap let go at (x, y) go onto the tree (inside the tree's box).
bool coverStays(const treeBounds& tree, float x, float y);
/// True when a tree top let go at (x, y) snaps onto the tip.
bool treeTopStays(const treeBounds& tree, float x, float y);
/// Falls of lights, wraps and tree tops always leave the screen.
fallTarget offScreenFall(const treeBounds& tree);

/// True when a gift let go at (x, y) stays on the floor.
bool giftStays(const treeBounds& tree, float x, float y);
/// Draws a whole number from lo to hi, both included (the app's `random`).
using wholeNumberDraw = std::function<int(int lo, int hi)>;

/// Where a falling gift ends: when it was above the floor within its width, on the floor at
/// treeBtm + a drawn offset from −50 up to 150, the top of that range lowered so that a gift of
/// `halfHeight` lands wholly above `bottomY`, the visible bottom (on wide screens the floor's
/// lower part is cut off); otherwise off the screen, with nothing drawn.
fallTarget giftFall(const treeBounds& tree, float x, float y, float bottomY, float halfHeight,
                    const wholeNumberDraw& draw);

/// A point in content units.
struct floorSpot {
  float x = 0, y = 0;
};
/// A random spot of the floor band for a tapped gift (where a gift let go stays), kept so that a
/// gift of `halfHeight` stays above `bottomY`.
floorSpot giftFloorSpot(const treeBounds& tree, float bottomY, float halfHeight, const wholeNumberDraw& draw);

}  // namespace app::song3
