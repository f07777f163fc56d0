// Song 1's rules as numbers: button pictures, arrow targets, the done button and the hint,
// zoom steps, taps and the action cycle, each at its edges.
#include <gtest/gtest.h>

#include "app/song1/pickerRules.hpp"
#include "app/song1/snowmanRules.hpp"

namespace {

using namespace app::song1;

// The scale is 90 divided by the larger side, so 60 by 240 gives 90 / 240 = 0.375. For 40 by 30
// that would be 2.25: the category picture takes it, the part picture stops at 1.5.
TEST(Song1Rules, PicturesFillTheRingButASmallPartPictureIsNeverBlownUp) {
  struct Case {
    float w, h, part, category;
  };
  for (const auto& c : {Case{120, 60, 0.75f, 0.75f},   // larger side 90 either way
                        Case{60, 240, 0.375f, 0.375f},  // a tall body
                        Case{60, 60, 1.5f, 1.5f},       // exactly the fit
                        Case{40, 30, 1.5f, 2.25f}}) {   // small: 60 as a part, 90 as a category
    EXPECT_FLOAT_EQ(partPictureScale(c.w, c.h), c.part) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(categoryPictureScale(c.w, c.h), c.category) << c.w << "x" << c.h;
  }
  EXPECT_NEAR(buttonY(1), 138.6f, 1e-3) << "a ring of 120 with its stroke of 6, 1.1 apart";
}

TEST(Song1Rules, ArrowsStepBy415ButNeverPastTheTopOrTheLowestPosition) {
  const float lowest = lowestPosition(416, 10 * 140);
  EXPECT_FLOAT_EQ(lowest, -984);
  struct Case {
    float from;
    arrowDirection direction;
    float to;
  };
  // Up from -500 is a plain step to -85. From -415 it would give 0, yet the target is 70: a step
  // ending that near goes to the very top. Downwards, -568 still has room for the whole 415, while
  // -569 lands exactly on the lowest, -984.
  for (const auto& c : {Case{-500, arrowDirection::up, -85}, Case{-415, arrowDirection::up, 70},
                        Case{-100, arrowDirection::up, 70}, Case{70, arrowDirection::down, -345},
                        Case{-568, arrowDirection::down, -983}, Case{-569, arrowDirection::down, lowest},
                        Case{lowest, arrowDirection::down, lowest}})
    EXPECT_FLOAT_EQ(arrowTarget(c.from, c.direction, lowest), c.to) << c.from;
  EXPECT_FALSE(arrowsScroll(3));
  EXPECT_TRUE(arrowsScroll(4));
  // 50 beyond the lowest position: 416 - 1400 - 50.
  EXPECT_FLOAT_EQ(openingGlideTarget(416, 1400), -1034);
}

TEST(Song1Rules, TheDoneButtonAfterThreeCategoriesTheHintAfterFourOnTheFirstSnowmanOnly) {
  // The count includes the body worn from the start, so 4 means three categories chosen by the
  // child.
  EXPECT_FALSE(mayFinish(3));
  EXPECT_TRUE(mayFinish(4));
  EXPECT_FALSE(wantsPressHere(4, 0));
  EXPECT_TRUE(wantsPressHere(5, 0));
  EXPECT_FALSE(wantsPressHere(10, 1));
}

TEST(Song1Rules, ZoomStepsStayWithinTheBoundsAndTapsCycleTwelveActions) {
  EXPECT_FLOAT_EQ(zoomed(0.5f, zoomDirection::in), 0.505f);
  // A full step of 0.005 would give 1.103, so the result is cut to the bound itself.
  EXPECT_FLOAT_EQ(zoomed(1.098f, zoomDirection::in), 1.1f);
  EXPECT_FLOAT_EQ(zoomed(1.1f, zoomDirection::in), 1.1f);
  EXPECT_FLOAT_EQ(zoomed(0.203f, zoomDirection::out), 0.2f);
  EXPECT_FLOAT_EQ(zoomed(0.2f, zoomDirection::out), 0.2f);
  EXPECT_DOUBLE_EQ(zoomStep * 1000 / zoomTickMs, 0.2) << "per second";

  EXPECT_TRUE(isTap(249.9));
  EXPECT_FALSE(isTap(250));
  EXPECT_EQ(nextAction(0), 1);
  EXPECT_EQ(nextAction(11), 12);
  // The cycle returns to 1, not 0; 0 is the state before the first tap.
  EXPECT_EQ(nextAction(12), 1);
  EXPECT_TRUE(isIdle("idle8"));
  EXPECT_FALSE(isIdle("action1"));
}

}  // namespace
