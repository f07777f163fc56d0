/*
 * Tests the scrolling arithmetic for one direction, with no view or input around it. Finger
 * positions and times are passed in by hand, and advance moves whatever is under way: a spring
 * back, a coast or a timed glide. Drag times and advance are separate clocks here; drag times
 * matter for the speed at release.
 */
#include "engine/widgets/scroll_axis.hpp"

#include <gtest/gtest.h>

namespace engine::widgets {
namespace {

// A box 510 tall over 1000 units of items with 70 free below: rest positions 0 down to -560.
ScrollAxis itemBox() {
  ScrollAxis axis;
  // The lower limit is 510 - 1000 - 70 = -560.
  axis.setExtent(510.0f, 1000.0f, 0.0f, 70.0f);
  return axis;
}

void run(ScrollAxis& axis, double ms) {
  // Whole 16 ms frames, rounded up: 200 ms becomes 13 frames or 208 ms.
  for (double t = 0; t < ms; t += 16.0) axis.advance(16.0);
}

TEST(ScrollAxis, LimitsFollowPaddingsAndContentThatFits) {
  ScrollAxis axis = itemBox();
  EXPECT_FLOAT_EQ(axis.upperLimit(), 0.0f);
  EXPECT_FLOAT_EQ(axis.lowerLimit(), -560.0f);
  // 100 of content and 70 of padding fit into 400, so both limits fall together on the leading
  // padding.
  axis.setExtent(400.0f, 100.0f, 70.0f, 0.0f);
  EXPECT_FLOAT_EQ(axis.upperLimit(), 70.0f);
  EXPECT_FLOAT_EQ(axis.lowerLimit(), 70.0f) << "content that fits does not scroll";
}

TEST(ScrollAxis, ContentFollowsTheFingerAndResistsPastTheEdge) {
  ScrollAxis axis = itemBox();
  axis.beginDrag(300.0f, 0.0);
  axis.dragTo(200.0f, 100.0);
  EXPECT_FLOAT_EQ(axis.position(), -100.0f);
  axis.dragTo(400.0f, 200.0);
  EXPECT_FLOAT_EQ(axis.position(), 50.0f) << "100 past the top moves the content 50";
  // Lifted 800 ms after the last move, so there is no throw; the axis moves only because it is
  // past its limit.
  axis.endDrag(1000.0);
  EXPECT_TRUE(axis.isMoving());
  run(axis, 200.0);
  EXPECT_GT(axis.position(), 0.0f);
  run(axis, 250.0);
  EXPECT_FLOAT_EQ(axis.position(), 0.0f) << "springs back in 400 ms";
  EXPECT_FALSE(axis.isMoving());
}

TEST(ScrollAxis, AFlickCoastsSlowsDownAndStopsInRange) {
  ScrollAxis axis = itemBox();
  axis.beginDrag(300.0f, 0.0);
  axis.dragTo(280.0f, 16.0);
  axis.dragTo(260.0f, 32.0);
  // Only 8 ms after the last move, so the speed of 20 units per 16 ms carries on from position
  // -40.
  axis.endDrag(40.0);
  const float released = axis.position();
  run(axis, 300.0);
  const float coasted = axis.position();
  EXPECT_LT(coasted, released - 50.0f);
  run(axis, 5000.0);
  EXPECT_FALSE(axis.isMoving());
  EXPECT_LT(axis.position(), coasted);
  EXPECT_GE(axis.position(), -560.0f);

  // Thrown hard towards the end: it overshoots, then settles on the end.
  axis.beginDrag(500.0f, 10000.0);
  axis.dragTo(300.0f, 10016.0);
  axis.dragTo(100.0f, 10032.0);
  // 200 units per 16 ms, ten times faster than before, enough to reach the end.
  axis.endDrag(10040.0);
  run(axis, 5000.0);
  EXPECT_FLOAT_EQ(axis.position(), -560.0f);
  // A finger that rests before lifting throws nothing.
  axis.jumpTo(-200.0f);
  axis.beginDrag(300.0f, 20000.0);
  axis.dragTo(250.0f, 20016.0);
  // 484 ms without a move wipe out the speed; the content stays at -200 - 50 = -250.
  axis.endDrag(20500.0);
  EXPECT_FALSE(axis.isMoving());
  EXPECT_FLOAT_EQ(axis.position(), -250.0f);
}

TEST(ScrollAxis, GlideArrivesOnTimeAndCallsBackOnce) {
  ScrollAxis axis = itemBox();
  int completions = 0;
  axis.glideTo(-400.0f, 400.0, [&] { ++completions; });
  axis.advance(200.0);
  EXPECT_FLOAT_EQ(axis.position(), -300.0f) << "out-quad: three quarters at half time";
  // 399 of 400 ms: the completion must not come early.
  axis.advance(199.0);
  EXPECT_EQ(completions, 0);
  axis.advance(1.0);
  EXPECT_FLOAT_EQ(axis.position(), -400.0f);
  EXPECT_EQ(completions, 1);
  axis.advance(100.0);
  EXPECT_EQ(completions, 1);

  // Beyond the limits too (70 above the top), and it stays there.
  axis.glideTo(70.0f, 400.0);
  run(axis, 1000.0);
  EXPECT_FLOAT_EQ(axis.position(), 70.0f);

  // The completion runs inside this very call, with no advance needed.
  axis.glideTo(-100.0f, 0.0, [&] { ++completions; });
  EXPECT_FLOAT_EQ(axis.position(), -100.0f);
  EXPECT_EQ(completions, 2) << "a glide of 0 ms jumps at once";

  axis.glideTo(-500.0f, 400.0, [&] { ++completions; });
  axis.advance(100.0);
  // The stopped glide never reports completion, so the count stays at 2.
  axis.beginDrag(0.0f, 0.0);  // a finger stops it
  axis.endDrag(0.0);
  run(axis, 1000.0);
  EXPECT_EQ(completions, 2);
}

TEST(ScrollAxis, ACompletionMayStartTheNextGlide) {
  ScrollAxis axis = itemBox();
  bool second = false;
  // The inner glide starts while the outer one is still finishing inside advance, and must not be
  // wiped out by that clean-up.
  axis.glideTo(-500.0f, 250.0, [&] { axis.glideTo(70.0f, 2500.0, [&] { second = true; }); });
  axis.advance(250.0);
  EXPECT_TRUE(axis.isMoving());
  axis.advance(2500.0);
  EXPECT_TRUE(second);
  EXPECT_FLOAT_EQ(axis.position(), 70.0f);
}

}  // namespace
}  // namespace engine::widgets
