/*
 * Checks a runtime from the outside: how 960 x 640 content is fitted into a window, what a step
 * runs and in which order, and a few lookup helpers. Each test builds its own Runtime and moves
 * time by hand through step or advance, so results rest on exact milliseconds and not on a clock.
 * Window sizes and touches go in as pixels, while visible areas come back in content units. Where
 * order matters, callbacks record into locals that are compared afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

TEST(Letterbox, VisibleAreaOfCommonScreens) {
  struct Case {
    const char* screen;
    int w, h;
    float width, height, leftX, topY;
  };
  // The scale is the smaller of w / 960 and h / 640, and the other side shows more than the
  // content. For 1920 x 1080 that is min(2, 1.6875): 1920 / 1.6875 = 1137.78 units wide, with half
  // of the extra 177.78 left of zero.
  const Case cases[] = {
      {"16:9", 1920, 1080, 1137.7778f, 640, -88.8889f, 0},
      {"4:3", 1024, 768, 960, 720, 0, -40},
      {"3:2", 1440, 960, 960, 640, 0, 0},
      {"default window", 1136, 640, 1136, 640, -88, 0},
  };
  for (const Case& c : cases) {
    Runtime rt({.windowWidth = c.w, .windowHeight = c.h});
    VisibleArea a = rt.visibleArea();
    EXPECT_NEAR(a.width, c.width, 1e-3) << c.screen;
    EXPECT_NEAR(a.height, c.height, 1e-3) << c.screen;
    EXPECT_NEAR(a.originX, c.leftX, 1e-3) << c.screen;
    EXPECT_NEAR(a.originY, c.topY, 1e-3) << c.screen;
    EXPECT_NEAR(a.right(), 960 - c.leftX, 1e-3) << c.screen;
    EXPECT_NEAR(a.bottom(), 640 - c.topY, 1e-3) << c.screen;
  }
}

TEST(Letterbox, ContentScaleDrivesTheTwinChoiceAndSafeInsetsAreSettable) {
  Runtime small({.windowWidth = 1136, .windowHeight = 640});
  EXPECT_LT(contentScale(), 1.5);
  small.resize(1920, 1280);
  EXPECT_DOUBLE_EQ(contentScale(), 2.0);
  small.setSafeInsets({.left = 44});
  EXPECT_FLOAT_EQ(small.safeInsets().left, 44);
  small.resize(1136, 640);
}

TEST(Letterbox, AHeldAreaIsScaledUniformlyIntoAnyWindowWithBarsWhereTheShapesDiffer) {
  struct Case {
    const char* window;
    int w, h;
    float scale;
    int barX, barY;
  };
  // Held: the 1136 × 640 area the program opens with (left edge at -88).
  const Case cases[] = {
      {"the same window", 1136, 640, 1, 0, 0},
      {"taller 960x720", 960, 720, 960 / 1136.0f, 0, 90},  // 540 pixels high, 90 above and below
      {"twice the size", 2272, 1280, 2, 0, 0},
      {"wider 1600x640", 1600, 640, 1, 232, 0},
      {"square 800x800", 800, 800, 800 / 1136.0f, 0, 175},
  };
  // The window may change the scale and the bars, but not the held area. In 960 x 720 the scale is
  // min(960 / 1136, 720 / 640) = 0.845, so the area is 540.8 pixels high and (720 - 540.8) / 2 =
  // 89.6 rounds to a bar of 90.
  for (const Case& c : cases) {
    Runtime rt({.windowWidth = 1136, .windowHeight = 640});
    rt.holdVisibleArea();
    rt.resize(c.w, c.h);
    const auto& m = rt.screen();
    EXPECT_NEAR(m.scale, c.scale, 1e-3) << c.window;
    EXPECT_EQ(m.barX, c.barX) << c.window;
    EXPECT_EQ(m.barY, c.barY) << c.window;
    VisibleArea a = rt.visibleArea();
    EXPECT_FLOAT_EQ(a.originX, -88) << c.window;
    EXPECT_FLOAT_EQ(a.width, 1136) << c.window;
    EXPECT_FLOAT_EQ(a.height, 640) << c.window;
    // The held area's corners land on the shown area's corners.
    EXPECT_NEAR(m.toPixelX(-88), c.barX, 0.5f) << c.window;
    // Bars are whole pixels, so a far edge may miss by part of one: in 800 x 800 the lower edge
    // falls at 175 + 450.7 = 625.7, not at 625.
    EXPECT_NEAR(m.toPixelX(1048), c.w - c.barX, 1.0f) << c.window;
    EXPECT_NEAR(m.toPixelY(640), c.h - c.barY, 1.0f) << c.window;
    EXPECT_NEAR(m.toContentY(static_cast<float>(c.barY)), 0, 1e-3) << c.window;
  }
  // Without a hold the visible area follows the window, as before.
  Runtime free({.windowWidth = 1136, .windowHeight = 640});
  // min(960 / 960, 720 / 640) = 1, so the 80 extra pixels show more content instead of bars.
  free.resize(960, 720);
  EXPECT_FLOAT_EQ(free.visibleArea().height, 720);
  EXPECT_EQ(free.screen().barY, 0);
}

TEST(Letterbox, ATouchBegunOnABarReachesNothingWithAllItsPhases) {
  Runtime rt({.windowWidth = 1136, .windowHeight = 640});
  rt.holdVisibleArea();
  rt.resize(1136, 900);  // 130 pixels of bar above and below
  ASSERT_EQ(rt.screen().barY, 130);
  // A backdrop reaching far beyond the shown area, as scene backgrounds do.
  auto backdrop = Rect::create(3000, 3000);
  backdrop->x = 480;
  backdrop->y = 320;
  rt.stage()->insert(backdrop);
  std::vector<TouchPhase> heard;
  rt.input().addTouchListener(backdrop, [&](const TouchEvent& e) {
    heard.push_back(e.phase);
    return true;
  });
  // Pixel y 60 is content y -70, which the backdrop covers, so only the rule for bars keeps this
  // touch away. The refusal at began must last for the whole touch, or the listener would hear a
  // move or an end without a beginning.
  EXPECT_FALSE(rt.touchAtPixel(TouchPhase::began, 500, 60));
  EXPECT_FALSE(rt.touchAtPixel(TouchPhase::moved, 500, 400)) << "even once it moves onto the shown area";
  EXPECT_FALSE(rt.touchAtPixel(TouchPhase::ended, 500, 400));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(rt.touchAtPixel(TouchPhase::began, 500, 400));
  // Pixel y 860 lies in the lower bar, which starts at 770. The end is still delivered, so a
  // listener that heard began is not left waiting.
  EXPECT_TRUE(rt.touchAtPixel(TouchPhase::ended, 500, 890 - 130 + 100)) << "a touch may end anywhere";
  EXPECT_EQ(heard, (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::ended}));
}

TEST(RuntimeStep, RunsPumpsTimersTweensAndFrameListenersInOrder) {
  Runtime rt;
  std::vector<std::string> order;
  auto r = Rect::create(1, 1);
  // Registered in the reverse of the expected order, so the result shows the order inside step and
  // not that of registration.
  rt.frames().add([&](const FrameEvent& e) { order.push_back("frame@" + std::to_string(int(e.time))); });
  rt.tweens().to(r, {{"x", 1}}, {.time = 10, .onComplete = [&] { order.push_back("tween"); }});
  rt.timers().performWithDelay(10, [&] { order.push_back("timer"); });
  auto pump = rt.addCompletionPump([&] { order.push_back("pump"); });
  rt.step(10);
  EXPECT_EQ(order, (std::vector<std::string>{"pump", "timer", "tween", "frame@10"}));
  pump.remove();
  order.clear();
  // The timer and the tween have run out and the pump is removed, so only the frame listener is
  // left.
  rt.step(10);
  EXPECT_EQ(order, std::vector<std::string>{"frame@20"});
}

// Audio completions and timers run on the step that reaches their moment, before the tweens
// move: what they start begins at that moment, not at the step before.
TEST(RuntimeStep, TimersAndTweensBegunWithinAStepStartAtItsTime) {
  Runtime rt;
  auto byTimer = Rect::create(10, 10), byPump = Rect::create(10, 10);
  double timerTweenDoneAt = -1, pumpTweenDoneAt = -1, pumpTimerAt = -1;
  rt.timers().performWithDelay(100, [&] {
    rt.tweens().to(byTimer, {{"x", 100}},
                   {.time = 100, .onComplete = [&] { timerTweenDoneAt = rt.elapsedMs(); }});
  });
  bool pumped = false;
  rt.addCompletionPump([&] {
    // Elapsed time has already moved on when pumps run, so this passes on the step that reaches
    // 50. The flag keeps later steps from starting everything again.
    if (pumped || rt.elapsedMs() < 50) return;
    pumped = true;
    rt.tweens().to(byPump, {{"x", 100}},
                   {.time = 100, .onComplete = [&] { pumpTweenDoneAt = rt.elapsedMs(); }});
    rt.timers().performWithDelay(10, [&] { pumpTimerAt = rt.elapsedMs(); });
  });
  rt.advance(50);
  EXPECT_FLOAT_EQ(byPump->x, 0) << "begun at 50: not moved yet";
  EXPECT_LT(pumpTimerAt, 0) << "a 10 ms timer begun at 50 is not due at 50";
  // Frames fall at 66.67, 83.33 and 100. The timer due at 60 fires on the first of them, and at
  // 100 the pump's tween is half way from 50 to 150.
  rt.advance(50);
  EXPECT_FLOAT_EQ(byTimer->x, 0) << "begun at 100: not moved yet";
  EXPECT_NEAR(byPump->x, 50, 1e-3);
  EXPECT_NEAR(pumpTimerAt, 200.0 / 3, 1e-6) << "the first frame at or after 60";
  rt.advance(50);
  EXPECT_NEAR(byTimer->x, 50, 1e-3);
  rt.advance(100);
  EXPECT_NEAR(pumpTweenDoneAt, 150, 1e-6);
  EXPECT_NEAR(timerTweenDoneAt, 200, 1e-6);
}

TEST(RuntimeStep, AdvanceStepsWholeFramesAndAShorterLastOne) {
  Runtime rt;
  std::vector<double> dts;
  rt.frames().add([&](const FrameEvent& e) { dts.push_back(e.dt); });
  rt.advance(1000);
  // Rounding residue must not add a sixty-first frame.
  EXPECT_EQ(dts.size(), 60u);
  EXPECT_NEAR(rt.elapsedMs(), 1000, 1e-9);
  dts.clear();
  rt.advance(20);
  ASSERT_EQ(dts.size(), 2u);
  EXPECT_NEAR(dts[0], 1000.0 / 60, 1e-9);
  EXPECT_NEAR(dts[1], 20 - 1000.0 / 60, 1e-9);
  EXPECT_EQ(rt.frameCount(), 62);
}

TEST(RuntimeStep, DrawListIsBuiltWithoutARenderer) {
  Runtime rt;
  auto r = Rect::create(10, 10);
  r->x = 5;
  rt.stage()->insert(r);
  auto hidden = Rect::create(10, 10);
  hidden->isVisible = false;
  rt.stage()->insert(hidden);
  rt.step(16);
  EXPECT_EQ(rt.renderer(), nullptr);
  EXPECT_EQ(rt.lastDrawList().triangleCount(), 4u);  // a fan of four: only the visible rect
  EXPECT_TRUE(rt.screenshot().isEmpty());
}

// A removed scene's memory is given back at the end of the step that removed it, and once more
// kLateReturnSteps steps after the scenes stop moving (what the frames that drew it held goes
// only then): steps during a slide do not count towards it.
TEST(RuntimeStep, FreedMemoryGoesBackAfterTheStepAndAgainOnceTheSlideHasEnded) {
  Runtime rt;
  for (const char* name : {"a", "b"})
    rt.scenes().registerScene(name, [] { return std::make_shared<Scene>(); });
  rt.scenes().gotoScene("a");
  rt.step(16);
  rt.scenes().gotoScene("b", {.effect = SceneEffect::slideLeft, .time = 500});
  // Going to b hides a but keeps it loaded, so the request is made by hand here.
  rt.returnFreedMemoryAfterStep();
  rt.step(16);
  EXPECT_EQ(rt.memoryReturns(), 1) << "at the end of the step";
  while (rt.scenes().isTransitioning()) rt.step(16);  // the step that ends the slide counts first
  EXPECT_EQ(rt.memoryReturns(), 1) << "not while the slide runs";
  // The step that ended the slide was the first, this loop adds kLateReturnSteps - 2, and the step
  // after it completes the count.
  for (int i = 2; i < Runtime::kLateReturnSteps; ++i) rt.step(16);
  EXPECT_EQ(rt.memoryReturns(), 1) << "not before its steps after the slide";
  rt.step(16);
  EXPECT_EQ(rt.memoryReturns(), 2) << "once more after them";
  for (int i = 0; i < 2 * Runtime::kLateReturnSteps; ++i) rt.step(16);
  EXPECT_EQ(rt.memoryReturns(), 2) << "and no more";
}

TEST(RuntimeHelpers, FindByNameRandomSourceAndCurrent) {
  Runtime rt({.randomSeed = 7});
  auto g = rt.topGroup()->add(Group::create());
  auto r = g->add(Rect::create(1, 1));
  r->name = "sign3";
  EXPECT_EQ(rt.find<Rect>("sign3"), r);
  EXPECT_EQ(rt.findByName("nobody"), nullptr);
  EXPECT_EQ(Runtime::current(), &rt);

  for (int i = 0; i < 200; ++i) {
    // One argument draws from 1 up to it, two draw between them with both ends included. The loop
    // checks the limits, not how evenly values fall.
    int v = rt.random()(3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    int w = rt.random()(-2, 2);
    ASSERT_GE(w, -2);
    ASSERT_LE(w, 2);
  }
  rt.random().setSource([](int lo, int) { return lo; });
  EXPECT_EQ(rt.random()(5, 9), 5);
}

TEST(RuntimeHelpers, StageOrdersScenesOverlaysAndTopGroup) {
  Runtime rt;
  EXPECT_EQ(rt.stage()->child(0), rt.sceneLayer());
  EXPECT_EQ(rt.stage()->child(1), rt.overlayLayer());
  EXPECT_EQ(rt.stage()->child(2), rt.topGroup());
}

}  // namespace
