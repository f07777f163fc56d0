/*
 * Decides from the point where a decoration is let go whether it stays, and otherwise where its
 * fall ends. The fall functions do not repeat the stay tests, so a caller asks the test first and
 * the fall only when it fails. y grows downwards, so "below" means a larger y, and std::max keeps
 * a landing from lying above the start.
 */
#include "app/song3/decorationRules.hpp"

#include <algorithm>
#include <cmath>

namespace app::song3 {

treeBounds treeBounds::forScreen(float halfW, float halfH, float bottomY) {
  treeBounds tree;
  tree.centreX = halfW;
  tree.treeTop = halfH - songdata::song3Tree::tipAbove;
  tree.treeBtm = halfH + songdata::song3Tree::baseBelow;
  tree.treeLft = halfW - tree.leftHalfWidth;
  tree.treeRht = halfW + tree.rightHalfWidth;
  tree.belowScreen = bottomY + 50;
  return tree;
}

// The half-width grows evenly from 0 at the tip to its full size at the base: with the default
// tree (tip at 60, height 460), y = 290 is halfway and gives 480 − 111 = 369.
float treeBounds::leftEdgeAt(float y) const {
  return centreX - (y - treeTop) * leftHalfWidth / height();
}

float treeBounds::rightEdgeAt(float y) const {
  return centreX + (y - treeTop) * rightHalfWidth / height();
}

bool treeBounds::boxContains(float x, float y) const {
  return x >= treeLft && x <= treeRht && y >= treeTop && y <= treeBtm;
}

double fallTarget::durationFrom(float fromY) const {
  return std::max(0.0, 2.0 * (y - fromY));
}

// The box test comes first and cuts the tolerance near the base: at y = 290 x may go out to 349,
// but at the base line not past treeLft.
bool ornamentStays(const treeBounds& tree, float x, float y) {
  if (!tree.boxContains(x, y)) return false;
  if (x <= tree.centreX) return tree.leftEdgeAt(y) - x <= ornamentTolerance;
  return x - tree.rightEdgeAt(y) <= ornamentTolerance;
}

// With the default tree, x = 369 meets the outline at y = 290, so an ornament let go at y = 100
// ends there.
fallTarget ornamentFall(const treeBounds& tree, float x, float y) {
  if (x < tree.treeLft || x > tree.treeRht || y > tree.treeBtm) return {tree.belowScreen, false};
  // Straight down onto the slanted edge below it.
  const float outline = x > tree.centreX
                            ? tree.treeTop + (x - tree.centreX) / tree.rightHalfWidth * tree.height()
                            : tree.treeTop + (tree.centreX - x) / tree.leftHalfWidth * tree.height();
  return {std::max(outline, y), true};
}

bool coverStays(const treeBounds& tree, float x, float y) {
  return tree.boxContains(x, y);
}

bool treeTopStays(const treeBounds& tree, float x, float y) {
  return std::abs(x - tree.centreX) <= treeTopTolerance && std::abs(y - tree.treeTop) <= treeTopTolerance;
}

fallTarget offScreenFall(const treeBounds& tree) {
  return {tree.belowScreen, false};
}

bool giftStays(const treeBounds& tree, float x, float y) {
  return !(x + giftTolerance < tree.treeLft || x - giftTolerance > tree.treeRht ||
           y < tree.treeBtm - floorAbove || y > tree.treeBtm + floorBelow);
}

fallTarget giftFall(const treeBounds& tree, float x, float y, float bottomY, float halfHeight,
                    const wholeNumberDraw& draw) {
  if (x < tree.treeLft - giftTolerance || x > tree.treeRht + giftTolerance || y > tree.treeBtm - floorAbove)
    return {tree.belowScreen, false};
  const int lowest = static_cast<int>(-floorAbove);
  // With bottomY 640, treeBtm 520 and halfHeight 30 the room is 90, so the draw runs from −50 to
  // 90. Too little room falls back to `lowest`, which keeps the draw's lo from exceeding its hi.
  const int deepest = std::max(
      lowest, std::min(static_cast<int>(floorLandingBelow),
                       static_cast<int>(std::floor(bottomY - halfHeight - tree.treeBtm))));
  return {std::max(tree.treeBtm + static_cast<float>(draw(lowest, deepest)), y), true};
}

floorSpot giftFloorSpot(const treeBounds& tree, float bottomY, float halfHeight,
                        const wholeNumberDraw& draw) {
  // Rounded inwards, so that the whole numbers drawn lie within the band that giftStays accepts.
  const int left = static_cast<int>(std::ceil(tree.treeLft - giftTolerance));
  const int right = static_cast<int>(std::floor(tree.treeRht + giftTolerance));
  const int top = static_cast<int>(std::ceil(tree.treeBtm - floorAbove));
  const int bottom =
      std::max(top, static_cast<int>(std::floor(std::min(tree.treeBtm + floorBelow, bottomY - halfHeight))));
  return {static_cast<float>(draw(left, right)), static_cast<float>(draw(top, bottom))};
}

}  // namespace app::song3
