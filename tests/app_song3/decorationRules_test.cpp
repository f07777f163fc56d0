// Where song 3's decorations go when let go, on the 960 × 640 content area: the tree's tip at
// (480, 60), its base from 258 to 690 at 520, below the screen at 690.
#include "app/song3/decorationRules.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace app::song3;

// The arguments are the centre x, the centre y and the bottom edge. The outline hangs on the
// centre: the tip is at 320 − 260 = 60, the base at 320 + 200 = 520, and the ends are 222 to the
// left and 210 to the right, so the two sides are not mirror images.
const treeBounds tree = treeBounds::forScreen(480, 320, 640);

TEST(TreeOutline, FollowsTheScreenAndSlantsToTheBaseEnds) {
  EXPECT_FLOAT_EQ(tree.treeTop, 60);
  EXPECT_FLOAT_EQ(tree.treeBtm, 520);
  EXPECT_FLOAT_EQ(tree.treeLft, 258);
  EXPECT_FLOAT_EQ(tree.treeRht, 690);
  EXPECT_FLOAT_EQ(tree.height(), 460);
  EXPECT_FLOAT_EQ(tree.belowScreen, 690);
  EXPECT_FLOAT_EQ(tree.leftEdgeAt(60), 480);
  EXPECT_FLOAT_EQ(tree.leftEdgeAt(520), 258);
  EXPECT_FLOAT_EQ(tree.rightEdgeAt(520), 690);
  EXPECT_FLOAT_EQ(tree.leftEdgeAt(290), 369);  // half way down: half of 222 in
  EXPECT_FLOAT_EQ(tree.rightEdgeAt(290), 585);
  // Only the line below the screen depends on the bottom edge, 50 under it: 680 + 50 = 730. The
  // tree itself stays where it is.
  const auto wide = treeBounds::forScreen(480, 320, 680);  // a 4:3 screen shows more below
  EXPECT_FLOAT_EQ(wide.belowScreen, 730);
}

// The fields endY and lands have meaning only when stays is false; rows that stay fill them with 0
// and false.
struct OrnamentCase {
  const char* name;
  float x, y;
  bool stays;
  float endY;  // when it falls
  bool lands;
};

class OrnamentDrop : public ::testing::TestWithParam<OrnamentCase> {};

TEST_P(OrnamentDrop, StaysOrFallsOntoTheOutlineOrOffTheScreen) {
  const auto& c = GetParam();
  EXPECT_EQ(ornamentStays(tree, c.x, c.y), c.stays);
  if (c.stays) return;
  const auto fall = ornamentFall(tree, c.x, c.y);
  EXPECT_NEAR(fall.y, c.endY, 0.01);
  EXPECT_EQ(fall.lands, c.lands);
  // The duration is counted from the height where the ornament was let go: from 290 to 336 is 46
  // units and so 92 ms.
  EXPECT_NEAR(fall.durationFrom(c.y), 2 * (c.endY - c.y), 0.02) << "2 ms per unit of fall";
}

// At y = 290 the edges are at 369 and 585, and 20 units of slack make 349 and 605 the last places
// that stay. One further, the ornament drops to where the outline passes below it: 348 is 132 from
// the centre, so y = 60 + 132 × 460 / 222 ≈ 333.5. The right side divides by 210: 606 gives 60 +
// 126 × 460 / 210 = 336. Beyond the base ends or under the base there is no outline to land on.
INSTANTIATE_TEST_SUITE_P(
    Ornaments, OrnamentDrop,
    ::testing::Values(
        OrnamentCase{"TwentyOutsideTheLeftEdgeStays", 349, 290, true, 0, false},
        OrnamentCase{"FurtherOutOnTheLeftFallsOntoTheEdge", 348, 290, false, 60 + 132.f * 460 / 222, true},
        OrnamentCase{"TwentyOutsideTheRightEdgeStays", 605, 290, true, 0, false},
        OrnamentCase{"FurtherOutOnTheRightFallsOntoTheEdge", 606, 290, false, 336, true},
        OrnamentCase{"OnTheTreeStays", 420, 400, true, 0, false},
        OrnamentCase{"TheCentreLineStaysAtTheTip", 480, 60, true, 0, false},
        OrnamentCase{"TheCentreLineStaysLowDown", 480, 500, true, 0, false},
        OrnamentCase{"AboveTheTipFallsOntoIt", 480, 40, false, 60, true},
        OrnamentCase{"AboveTheTreeLeftFallsOntoTheOutline", 400, 30, false, 60 + 80.f * 460 / 222, true},
        OrnamentCase{"AboveTheTreeRightFallsOntoTheOutline", 690, 0, false, 520, true},
        OrnamentCase{"BesideTheTreeFallsOffTheScreen", 250, 300, false, 690, false},
        OrnamentCase{"RightOfTheTreeFallsOffTheScreen", 700, 500, false, 690, false},
        OrnamentCase{"BelowTheBaseFallsOffTheScreen", 480, 530, false, 690, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
  float x, y;
  bool stays;
};

TEST(CoverDrop, LightsAndWrapsGoOntoTheTreeAnywhereInsideItsBox) {
  // The whole bounding box counts, edges included, not the slanted outline: (300, 80) is accepted
  // although the outline's left edge at that height is near 470.
  const std::vector<PointCase> cases{{258, 60, true},  {690, 520, true},  {480, 300, true},
                                     {300, 80, true},  {257, 300, false}, {691, 300, false},
                                     {480, 59, false}, {480, 521, false}};
  for (const auto& c : cases) EXPECT_EQ(coverStays(tree, c.x, c.y), c.stays) << c.x << ", " << c.y;
  EXPECT_FLOAT_EQ(offScreenFall(tree).y, 690);
  EXPECT_FALSE(offScreenFall(tree).lands);
}

TEST(TreeTopDrop, SnapsOntoTheTipWithinFiftyEachWay) {
  // Each axis is measured by itself, so the corner (530, 110) still snaps although it is about 71
  // from the tip; 51 along either axis is too far.
  const std::vector<PointCase> cases{{480, 60, true},  {530, 110, true},  {430, 10, true}, {531, 60, false},
                                     {429, 60, false}, {480, 111, false}, {480, 9, false}};
  for (const auto& c : cases) EXPECT_EQ(treeTopStays(tree, c.x, c.y), c.stays) << c.x << ", " << c.y;
}

TEST(GiftDrop, StaysInTheFloorBandUnderTheTree) {
  // The band reaches 100 past both base ends, 158 to 790, and from 50 above the base line to 120
  // below it, 470 to 640, with its edges included.
  const std::vector<PointCase> cases{{158, 470, true},  {790, 640, true},  {480, 520, true},
                                     {157, 500, false}, {791, 500, false}, {480, 469, false},
                                     {480, 641, false}};
  for (const auto& c : cases) EXPECT_EQ(giftStays(tree, c.x, c.y), c.stays) << c.x << ", " << c.y;
}

TEST(GiftFall, LandsOnTheFloorFromAboveWithinItsWidthElseLeavesTheScreen) {
  struct Case {
    float x, y;
    bool deepest;  // the draw answers its highest offset, else its lowest
    float endY;
    bool lands;
  };
  // A 60-high gift on a 640-high screen lands at most 640 − 30 − 520 = 90 below the base line.
  const std::vector<Case> cases{{480, 100, false, 470, true}, {480, 100, true, 610, true},
                                {158, 0, false, 470, true},   {790, 300, true, 610, true},
                                {157, 100, false, 690, false}, {791, 100, false, 690, false},
                                {480, 600, false, 690, false}};
  for (const auto& c : cases) {
    int draws = 0;
    // The draw is passed in as a function, so the test can choose either end of the range and
    // count the calls. A fall off the screen must not use up a random number.
    const auto fall = giftFall(tree, c.x, c.y, 640, 30, [&](int lo, int hi) {
      ++draws;
      EXPECT_EQ(lo, -50);
      EXPECT_EQ(hi, 90);
      return c.deepest ? hi : lo;
    });
    EXPECT_FLOAT_EQ(fall.y, c.endY) << c.x << ", " << c.y;
    EXPECT_EQ(fall.lands, c.lands) << c.x << ", " << c.y;
    EXPECT_EQ(draws, c.lands ? 1 : 0) << "only a landing draws its spot";
  }
}

TEST(GiftFall, TheLandingDrawReachesAsDeepAsTheVisibleFloorAllows) {
  struct Case {
    const char* screen;
    float bottomY, halfHeight;
    int deepest;
  };
  // The deepest offset is the bottom edge less half the gift's height less the base line, held
  // between −50 and 150. For the first row that is 640 − 43 − 520 = 77; the last would be −80 and
  // is raised to −50, so the range's upper end never drops below its lower end.
  const Case cases[] = {
      {"16:9, a big gift", 640, 43, 77},
      {"4:3, a small gift", 680, 5, 150},  // room for 155, but never deeper than 150
      {"4:3, a big gift", 680, 43, 117},
      {"a gift taller than the floor", 640, 200, -50},  // the range never turns over
  };
  for (const auto& c : cases) {
    // No row expects 0, so a draw that is never asked for fails the comparison below.
    int asked = 0;
    const auto fall = giftFall(tree, 480, 100, c.bottomY, c.halfHeight, [&](int lo, int hi) {
      EXPECT_EQ(lo, -50) << c.screen;
      asked = hi;
      return hi;
    });
    EXPECT_EQ(asked, c.deepest) << c.screen;
    EXPECT_FLOAT_EQ(fall.y, 520.0f + c.deepest) << c.screen;
  }
}

TEST(GiftFloorSpot, DrawsAcrossTheFloorBandAndKeepsTheGiftOnScreen) {
  // Records the ranges in the order they are asked for, x first and then y; the checks below rely
  // on that order.
  std::vector<std::pair<int, int>> asked;
  auto lowest = [&](int lo, int hi) {
    asked.emplace_back(lo, hi);
    return lo;
  };
  const auto spot = giftFloorSpot(tree, 640, 43, lowest);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (std::pair{158, 790}));
  EXPECT_EQ(asked[1], (std::pair{470, 597})) << "a 86-high gift stays above the bottom edge";
  EXPECT_FLOAT_EQ(spot.x, 158);
  EXPECT_FLOAT_EQ(spot.y, 470);
  // The spot chosen must also satisfy the rule for dropped gifts, so a gift placed by a tap counts
  // as standing on the floor.
  EXPECT_TRUE(giftStays(tree, spot.x, spot.y));

  asked.clear();
  giftFloorSpot(tree, 720, 43, lowest);  // a tall screen: the whole band is visible
  // Here 720 − 43 = 677 lies below the band, so the band's own limit of 640 applies.
  EXPECT_EQ(asked[1], (std::pair{470, 640}));
}

}  // namespace
