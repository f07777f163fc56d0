// The fold geometry on its own: which part of a 400 × 300 page shows where, and which page point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/pagecurl/fold.hpp"
#include "tests/pagecurl/fold_probe.hpp"

using engine::Point;
using engine::pagecurl::Fold;
using engine::pagecurl::FoldLayout;
using engine::pagecurl::FoldOptions;
using engine::pagecurl::layoutFold;
using namespace pagecurl_testing;

namespace {

constexpr float kW = 400, kH = 300;

// Leaves the roll and the shadow at their defaults; the shares and mirrored points in the table
// are those of a flat fold.
FoldLayout flatFold(Fold fold) {
  return layoutFold({.width = kW, .height = kH, .fold = fold});
}

struct Expect {
  Point at;
  Shows shows;
  Point uv{-1, -1};  // -1: not checked
};

// The fold is a point in fractions of the page and an angle in degrees towards the lifted side: 0
// lifts the right, 90 the bottom. For {1.1, 0.5, -30} the line passes through (440, 150) and cuts
// off the top right corner with legs of about 46.6 and 80.7, an area of 1881 out of 120000, or
// 0.0157. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct FlatCase {
  std::string name;
  Fold fold;
  // Front and back are measured separately even where the flap lies over the page, so a fold in
  // the middle has 0.5 of each although no front can be seen.
  float frontShare, backShare;  // of the page's area; -1: not checked
  std::vector<Expect> probes;
};

// Points on the flap were worked out by mirroring a page point across the fold line by hand.
const std::vector<FlatCase> kFlatCases = {
    {"CornerTurnedAtTheStartOfATurn",
     {1.1f, 0.5f, -30},
     0.984326f,
     0.015674f,
     {{{200, 150}, Shows::front, {0.5f, 0.5f}},
      {{390, 290}, Shows::front, {0.975f, 0.966667f}},
      {{10, 10}, Shows::front},
      {{398, 2}, Shows::nothing},
      {{335.56f, 38.90f}, Shows::back, {0.99f, 0.013333f}}}},
    {"NothingAtTheEndOfATurn",
     {-0.5f, 0.5f, 0},
     0,
     0,
     {{{1, 1}, Shows::nothing}, {{200, 150}, Shows::nothing}}},
    {"StraightFoldInTheMiddle",
     {0.5f, 0.5f, 0},
     0.5f,
     0.5f,
     {{{100, 150}, Shows::back, {0.75f, 0.5f}},
      {{199, 10}, Shows::back, {0.5025f, 0.033333f}},
      {{300, 150}, Shows::nothing}}},
    {"SteepFold",
     {0.5f, 0.5f, 75},
     0.5f,
     -1,
     {{{193.30f, 38.40f}, Shows::back, {0.625f, 0.833333f}}, {{250, 250}, Shows::nothing}}},
    {"FoldAt90LiftsTheBottomHalf",
     {0.5f, 0.5f, 90},
     0.5f,
     0.5f,
     {{{100, 100}, Shows::back, {0.25f, 0.666667f}},
      {{100, 149}, Shows::back, {0.25f, 0.503333f}},
      {{100, 250}, Shows::nothing}}},
    {"FoldAtMinus90LiftsTheTopHalf",
     {0.5f, 0.5f, -90},
     0.5f,
     0.5f,
     {{{100, 200}, Shows::back, {0.25f, 0.333333f}}, {{100, 50}, Shows::nothing}}},
    {"FoldAt180LiftsTheLeftHalf",
     {0.5f, 0.5f, 180},
     0.5f,
     0.5f,
     {{{300, 150}, Shows::back, {0.25f, 0.5f}}, {{100, 150}, Shows::nothing}}},
    {"AnglesWrapRoundATurn", {0.5f, 0.5f, 450}, 0.5f, 0.5f, {{{100, 100}, Shows::back, {0.25f, 0.666667f}}}},
    {"FoldOnTheRightEdgeLiftsNothing", {1, 0.5f, 0}, 1, 0, {{{399, 150}, Shows::front, {0.9975f, 0.5f}}}},
};

class FlatFold : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatFold, ShowsTheRightPartOfThePageAtEachPoint) {
  const FlatCase& c = GetParam();
  FoldLayout layout = flatFold(c.fold);
  const float page = kW * kH;
  if (c.frontShare >= 0) {
    EXPECT_NEAR(totalArea(layout.front) / page, c.frontShare, 1e-4);
  }
  if (c.backShare >= 0) {
    EXPECT_NEAR(totalArea(layout.back) / page, c.backShare, 1e-4);
  }
  for (const Expect& e : c.probes) {
    // For the straight middle fold, (100, 150) is 100 left of the line at 200, so it shows the
    // back of the page point 100 to its right: 300 / 400 = 0.75.
    Probe got = probe(layout, e.at);
    std::string where = "at " + std::to_string(e.at.x) + ", " + std::to_string(e.at.y);
    EXPECT_EQ(got.shows, e.shows) << where;
    // The page point is compared only when the expected side shows; on the wrong side it would add
    // a second failure for the same cause.
    if (e.uv.x >= 0 && got.shows == e.shows) {
      EXPECT_NEAR(got.uv.x, e.uv.x, 1e-3) << where;
      EXPECT_NEAR(got.uv.y, e.uv.y, 1e-3) << where;
    }
  }
  // Every piece stays inside the page box.
  for (const auto* pieces : {&layout.front, &layout.back, &layout.shadow})
    for (const auto& piece : *pieces)
      for (const auto& v : piece.outline) {
        // The small slack allows for float rounding at the edges.
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_LE(v.position.x, kW + 1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
        EXPECT_LE(v.position.y, kH + 1e-3f);
      }
}

INSTANTIATE_TEST_SUITE_P(Folds, FlatFold, ::testing::ValuesIn(kFlatCases),
                         [](const auto& info) { return info.param.name; });

// A fold at the middle with a roll of radius 20 and a shadow 20 wide.
FoldLayout rolled(Fold fold) {
  return layoutFold({.width = kW, .height = kH, .fold = fold, .curlRadius = 20, .shadowWidth = 20});
}

// The fold is at 200 and the radius is 20, so the roll ends at 220. The samples run from 0.5 in
// steps of 1.5 and stop short of that rim, and the first gap ends the test.
TEST(RolledFold, TheRollEndsOneRadiusBeyondTheFoldWithoutGaps) {
  FoldLayout layout = rolled({0.5f, 0.5f, 0});
  for (float y : {1.0f, 150.0f, 299.0f})
    for (float x = 0.5f; x < 219.5f; x += 1.5f)
      ASSERT_NE(probe(layout, {x, y}).shows, Shows::nothing) << "gap at " << x << ", " << y;
  EXPECT_EQ(probe(layout, {221, 150}).shows, Shows::nothing);

  // Near the outer rim the roll shows the back of the paper a little past the fold, darkly lit:
  // at 19 beyond the fold the paper has gone π − asin(19/20) round the roll.
  Probe rim = probe(layout, {219, 150});
  EXPECT_EQ(rim.shows, Shows::back);
  // asin(0.95) is about 1.253, so the paper has gone 1.888 × 20 = 37.8 past the fold: page point
  // 237.8 of 400, or 0.594. The tolerance of 0.005 is two page units.
  EXPECT_NEAR(rim.uv.x, (200 + 20 * (3.14159265f - std::asin(0.95f))) / kW, 0.005);
  EXPECT_LT(rim.tone, 0.7f);
}

TEST(RolledFold, TheFlapLiesMirroredBeyondTheRollAndDarkensTowardsTheFold) {
  FoldLayout layout = rolled({0.5f, 0.5f, 0});
  // Half the circumference, about 62.8: paper that has gone this far round the roll lies flat
  // again, facing back.
  const float halfTurn = 3.14159265f * 20;  // paper taken up by the roll
  Probe inside = probe(layout, {100, 150});
  EXPECT_EQ(inside.shows, Shows::back);
  // The roll's paper comes before the mirrored distance: 200 + 62.8 + 100 = 362.8, or 0.907 of the
  // width. A flat fold would show 0.75 here.
  EXPECT_NEAR(inside.uv.x, (200 + halfTurn + 100) / kW, 1e-3);
  EXPECT_NEAR(inside.tone, 1, 1e-4);
  Probe nearFold = probe(layout, {195, 150});
  EXPECT_EQ(nearFold.shows, Shows::back);
  EXPECT_LT(nearFold.tone, 0.9f);
  // The flap is shorter than the lifted part by what the roll takes up.
  EXPECT_EQ(probe(layout, {halfTurn + 1, 150}).shows, Shows::back);
  // The lifted half is 200 long and the roll uses 62.8 of it, so the flap reaches 137.2 back from
  // the fold and ends at x = 62.8. One unit to either side tells back from front.
  Probe uncovered = probe(layout, {halfTurn - 1, 150});
  EXPECT_EQ(uncovered.shows, Shows::front);
  EXPECT_NEAR(uncovered.uv.x, (halfTurn - 1) / kW, 1e-3);
}

// The shadow starts at the rim, 220, and is 20 wide, so 221 and 230 lie in it, with 221 the
// darker, and 245 is past its end.
TEST(RolledFold, TheShadowFallsJustBeyondTheRollAndFadesOut) {
  FoldLayout layout = rolled({0.5f, 0.5f, 0});
  EXPECT_GT(shadowAt(layout, {221, 150}), 0.3f);
  EXPECT_GT(shadowAt(layout, {221, 150}), shadowAt(layout, {230, 150}));
  EXPECT_EQ(shadowAt(layout, {245, 150}), 0);
  EXPECT_EQ(shadowAt(layout, {150, 150}), 0);  // none under the page itself
}

TEST(RolledFold, EndsOfATurn) {
  FoldLayout start = rolled({1.1f, 0.5f, -30});
  // The flat fold's share serves as a lower bound here, since a roll need not leave exactly the
  // same front area.
  EXPECT_GE(totalArea(start.front), kW * kH * 0.984326f);
  EXPECT_EQ(probe(start, {398, 2}).shows, Shows::nothing);
  EXPECT_EQ(probe(start, {200, 150}).shows, Shows::front);
  EXPECT_TRUE(rolled({-0.5f, 0.5f, 0}).isEmpty());
}

// A bad angle, position or size must give an empty layout, which callers can test with isEmpty().
TEST(FoldInput, UnusableNumbersGiveNothingAndANegativeRollFoldsFlat) {
  const float nan = std::nanf("");
  EXPECT_TRUE(layoutFold({.width = kW, .height = kH, .fold = {0.5f, 0.5f, nan}}).isEmpty());
  EXPECT_TRUE(layoutFold({.width = kW, .height = kH, .fold = {INFINITY, 0.5f, 0}}).isEmpty());
  EXPECT_TRUE(layoutFold({.width = 0, .height = kH, .fold = {0.5f, 0.5f, 0}}).isEmpty());
  EXPECT_TRUE(layoutFold({.width = kW, .height = -5, .fold = {0.5f, 0.5f, 0}}).isEmpty());
  // The radius of -3 must act as no roll at all: the back covers half the page, and (100, 150)
  // shows 0.75, the same as the flat middle fold.
  FoldLayout negative = layoutFold({.width = kW, .height = kH, .fold = {0.5f, 0.5f, 0}, .curlRadius = -3});
  EXPECT_NEAR(totalArea(negative.back), kW * kH / 2, 1e-2);
  EXPECT_NEAR(probe(negative, {100, 150}).uv.x, 0.75f, 1e-3);
}

}  // namespace
