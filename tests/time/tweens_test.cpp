/*
 * Runs tweens on rectangles by stepping a runtime by hand and reading the properties between
 * steps. Linear motion is the default, so most expected values are simply the elapsed share of the
 * way. Beside the values, the tests pin down when the start and completion callbacks run, and that
 * they don't run after a cancel or once the target is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/display.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

TEST(Tweens, MoveLinearlyAndCompleteOnce) {
  Runtime rt;
  auto r = Rect::create(10, 10);
  int completed = 0;
  // Both properties share one clock: at half time x has gone from 0 to 50 and alpha from 1 to 0.5.
  rt.tweens().to(r, {{"x", 100}, {"alpha", 0}}, {.time = 100, .onComplete = [&] { ++completed; }});
  rt.step(50);
  EXPECT_FLOAT_EQ(r->x, 50);
  EXPECT_FLOAT_EQ(r->alpha, 0.5f);
  rt.step(50);
  EXPECT_FLOAT_EQ(r->x, 100);
  EXPECT_EQ(completed, 1);
  rt.step(50);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(rt.tweens().runningCount(), 0);
}

TEST(Tweens, DelayReadsTheStartValueWhenItStarts) {
  Runtime rt;
  auto r = Rect::create(10, 10);
  std::vector<double> startedAt;
  rt.tweens().to(r, {{"x", 200}}, {.time = 100, .delay = 100, .easing = easing::outQuad, .onStart = [&] {
                                     startedAt.push_back(rt.elapsedMs());
                                   }});
  r->x = 100;  // moved during the delay: the tween starts from here
  rt.step(50);
  EXPECT_FLOAT_EQ(r->x, 100);
  EXPECT_TRUE(startedAt.empty());
  rt.step(50);
  // The start callback runs when the delay ends, not when the tween is made.
  EXPECT_EQ(startedAt, std::vector<double>{100});
  rt.step(50);
  EXPECT_FLOAT_EQ(r->x, 100 + 100 * 0.75f);  // outQuad at half time
  rt.step(50);
  EXPECT_FLOAT_EQ(r->x, 200);
}

TEST(Tweens, CancelLeavesTheObjectWhereItWas) {
  Runtime rt;
  auto r = Rect::create(10, 10);
  bool completed = false;
  auto h = rt.tweens().to(r, {{"y", 100}}, {.time = 100, .onComplete = [&] { completed = true; }});
  // 30 of 100 ms, so y stands at 30 and must stay there.
  rt.step(30);
  h.cancel();
  rt.step(100);
  EXPECT_FLOAT_EQ(r->y, 30);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.isRunning());
}

TEST(Tweens, CancelAllStopsEveryTweenIncludingDelayedOnes) {
  Runtime rt;
  auto a = Rect::create(1, 1), b = Rect::create(1, 1);
  int events = 0;
  rt.tweens().to(a, {{"x", 100}}, {.time = 100, .onComplete = [&] { ++events; }});
  // Still waiting at the cancel. If it were left behind, its start callback would run during the
  // 1000 ms that follow.
  rt.tweens().to(b, {{"x", 100}}, {.time = 100, .delay = 500, .onStart = [&] { ++events; }});
  rt.step(20);
  rt.tweens().cancelAll();
  rt.advance(1000);
  EXPECT_FLOAT_EQ(a->x, 20);
  EXPECT_FLOAT_EQ(b->x, 0);
  EXPECT_EQ(events, 0);
}

TEST(Tweens, VanishedTargetEndsSilently) {
  Runtime rt;
  auto r = Rect::create(1, 1);
  bool completed = false;
  auto h = rt.tweens().to(r, {{"x", 100}}, {.time = 100, .onComplete = [&] { completed = true; }});
  // Drops the test's only reference; if the tween held the target itself, it would run to its end
  // and complete.
  r.reset();
  rt.advance(200);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.isRunning());
}

TEST(Tweens, DriveDeclaredPropertiesAndChainFromOnComplete) {
  Runtime rt;
  auto r = Rect::create(1, 1);
  double fold = 0;
  // fold is a plain local, reached only through this getter and setter, which shows that a tween
  // needs no built-in member.
  r->declareProperty(
      "fold", [&] { return fold; }, [&](double v) { fold = v; });
  rt.tweens().to(r, {{"fold", 1}}, {.time = 100, .onComplete = [&] {
                                      // Started while the first tween finishes, it begins at 1 and
                                      // takes no time from that step; 50 ms later it is halfway
                                      // back.
                                      rt.tweens().to(r, {{"fold", 0}}, {.time = 100});
                                    }});
  rt.step(100);
  EXPECT_DOUBLE_EQ(fold, 1);
  rt.step(50);
  EXPECT_DOUBLE_EQ(fold, 0.5);
}

TEST(Tweens, ZeroTimeJumpsAtItsStart) {
  Runtime rt;
  auto r = Rect::create(1, 1);
  // The delay still counts with a time of 0: no change at 20 ms, the full 90 at 40 ms and nothing
  // between.
  rt.tweens().to(r, {{"rotation", 90}}, {.time = 0, .delay = 40});
  rt.step(20);
  EXPECT_FLOAT_EQ(r->rotation, 0);
  rt.step(20);
  EXPECT_FLOAT_EQ(r->rotation, 90);
}

}  // namespace
