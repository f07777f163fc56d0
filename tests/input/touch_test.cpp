/*
 * Sends synthetic touches to a Runtime and checks which stage object hears them. The fixture puts
 * two squares on the stage whose listeners write "tag:phase:finger" into a shared log, and the
 * tests compare that log with the expected path. By default a square takes the focus for a finger
 * when it goes down and gives it up when the finger ends or is cancelled, so later phases depend
 * on earlier ones. Tests add covers, groups or listeners of their own on top of this.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

// Two 100 × 100 squares side by side on the stage, each logging what reaches it.
struct TouchFixture : ::testing::Test {
  Runtime rt;
  RectPtr left = Rect::create(100, 100), right = Rect::create(100, 100);
  std::vector<std::string> log;
  // Read at the time of each event, so a test can clear it after SetUp has already registered the
  // listeners.
  bool takeFocus = true;

  void SetUp() override {
    // Positions are centres: the left square covers 50..150 and the right one 250..350 across,
    // both 50..150 down, which leaves a gap between them.
    left->x = 100;
    left->y = 100;
    right->x = 300;
    right->y = 100;
    rt.stage()->insert(left);
    rt.stage()->insert(right);
    listen(left, "L");
    listen(right, "R");
  }
  // The tag and the pointer are captured by value because the listener outlives this call.
  void listen(const RectPtr& r, std::string tag) {
    rt.input().addTouchListener(r, [this, r, tag](const TouchEvent& e) {
      log.push_back(tag + ":" + std::string(phaseName(e.phase)) + ":" + std::to_string(e.id));
      if (takeFocus && e.phase == TouchPhase::began) rt.input().setFocus(r, e.id);
      // Without this release the finger's next touch would still go to the old holder instead of
      // being hit-tested.
      if (e.phase == TouchPhase::ended || e.phase == TouchPhase::cancelled)
        rt.input().setFocus(nullptr, e.id);
      return true;
    });
  }
};

TEST_F(TouchFixture, FocusHolderGetsMovesOffItsBoundsUntilRelease) {
  rt.touch(TouchPhase::began, 100, 100);
  rt.touch(TouchPhase::moved, 300, 100);  // over the right square, but the left one holds the finger
  // The point (600, 600) is over neither square, so the "L:ended" entry can come only from the
  // focus.
  rt.touch(TouchPhase::ended, 600, 600);
  rt.touch(TouchPhase::began, 300, 100);  // released: the next touch is hit-tested again
  EXPECT_EQ(log, (std::vector<std::string>{"L:began:0", "L:moved:0", "L:ended:0", "R:began:0"}));
}

TEST_F(TouchFixture, WithoutFocusAMoveIsHitTestedSoASlideReachesTheNextObject) {
  // With no holder each phase goes to whatever lies under the finger: left at (100, 100), nothing
  // at (200, 300), then right for the move and the end.
  takeFocus = false;
  rt.touch(TouchPhase::began, 100, 100);
  rt.touch(TouchPhase::moved, 200, 300);  // nothing there
  rt.touch(TouchPhase::moved, 300, 100);
  rt.touch(TouchPhase::ended, 300, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"L:began:0", "R:moved:0", "R:ended:0"}));
}

TEST_F(TouchFixture, EventCarriesStartPointTimeAndTarget) {
  TouchEvent seen;
  auto probe = Rect::create(100, 100);
  probe->x = 600;
  probe->y = 300;
  rt.stage()->insert(probe);
  rt.input().addTouchListener(probe, [&](const TouchEvent& e) {
    seen = e;
    return true;
  });
  // The event time is the runtime's clock, not the time since the finger went down: 100 before the
  // touch plus 50 during it gives the 150 expected below.
  rt.advance(100);
  rt.touch(TouchPhase::began, 590, 295);
  rt.advance(50);
  // Still inside the probe (550..650 by 250..350), which matters because its listener takes no
  // focus. The start point must stay at (590, 295) although the finger has moved.
  rt.touch(TouchPhase::moved, 610, 305);
  EXPECT_EQ(seen.phase, TouchPhase::moved);
  EXPECT_FLOAT_EQ(seen.xStart, 590);
  EXPECT_FLOAT_EQ(seen.yStart, 295);
  EXPECT_FLOAT_EQ(seen.x, 610);
  EXPECT_DOUBLE_EQ(seen.time, 150);
  EXPECT_EQ(seen.target, probe);
}

TEST_F(TouchFixture, InvisibleTransparentAndNonHitTestableObjectsAreUntouchable) {
  auto cover = Rect::create(100, 100);
  cover->x = 100;
  cover->y = 100;
  rt.stage()->insert(cover);
  listen(cover, "C");
  // The expected text is the first log entry: "C" when the cover takes the touch, "L" when it
  // passes through to the left square.
  struct Case {
    const char* what;
    void (*set)(Rect&);
    const char* expected;
  };
  const Case cases[] = {
      {"visible", [](Rect&) {}, "C:began:0"},
      {"alpha 0", [](Rect& r) { r.alpha = 0; }, "L:began:0"},
      {"invisible", [](Rect& r) { r.isVisible = false; }, "L:began:0"},
      {"not hit-testable", [](Rect& r) { r.isHitTestable = false; }, "L:began:0"},
      {"in a group at alpha 0", [](Rect& r) { r.parent()->alpha = 0; }, "L:began:0"},
  };
  // The cover moves into a group so that the last case can hide it through its parent's alpha.
  auto holder = rt.stage()->add(Group::create());
  holder->insert(cover);
  for (const Case& c : cases) {
    // Each case changes one property and leaves it changed, so all four are put back before the
    // next one.
    holder->alpha = 1;
    cover->alpha = 1;
    cover->isVisible = true;
    cover->isHitTestable = true;
    c.set(*cover);
    log.clear();
    rt.touch(TouchPhase::began, 100, 100);
    // Lifting the finger releases the focus; otherwise the next case's touch would go to this
    // case's holder without a hit test.
    rt.touch(TouchPhase::ended, 100, 100);
    // Stops here on an empty log, since front() on an empty vector is undefined.
    ASSERT_FALSE(log.empty()) << c.what;
    EXPECT_EQ(log.front(), c.expected) << c.what;
  }
}

TEST_F(TouchFixture, UnhandledTouchFallsToTheObjectBeneathThenToGlobalListeners) {
  auto top = Rect::create(100, 100);
  top->x = 100;
  top->y = 100;
  rt.stage()->insert(top);
  int topSeen = 0, globalSeen = 0;
  rt.input().addTouchListener(top, [&](const TouchEvent&) {
    ++topSeen;
    return false;
  });
  rt.input().addGlobalTouchListener([&](const TouchEvent&) {
    ++globalSeen;
    return true;
  });
  rt.touch(TouchPhase::began, 100, 100);
  EXPECT_EQ(topSeen, 1);
  EXPECT_EQ(log, std::vector<std::string>{"L:began:0"});
  EXPECT_EQ(globalSeen, 0);
  // Ends the left square's focus, so that the touch at (800, 500), where no object lies, can reach
  // the global listener.
  rt.touch(TouchPhase::ended, 100, 100);
  rt.touch(TouchPhase::began, 800, 500);
  EXPECT_EQ(globalSeen, 1);
}

TEST_F(TouchFixture, MultitouchOffFollowsOnlyTheFirstFinger) {
  rt.touch(TouchPhase::began, 100, 100, 1);
  rt.touch(TouchPhase::began, 300, 100, 2);  // ignored
  // Finger 2 went down while finger 1 was held, so its release is ignored as well and leaves no
  // "ended" entry.
  rt.touch(TouchPhase::ended, 300, 100, 2);
  rt.touch(TouchPhase::ended, 100, 100, 1);
  rt.touch(TouchPhase::began, 300, 100, 2);  // the first finger lifted: this one counts
  EXPECT_EQ(log, (std::vector<std::string>{"L:began:1", "L:ended:1", "R:began:2"}));
}

TEST_F(TouchFixture, MultitouchOnGivesEachFingerItsOwnFocus) {
  rt.input().setMultitouch(true);
  rt.touch(TouchPhase::began, 100, 100, 1);
  rt.touch(TouchPhase::began, 300, 100, 2);
  rt.touch(TouchPhase::moved, 500, 500, 1);
  rt.touch(TouchPhase::moved, 500, 500, 2);
  // The fingers lift in the reverse order and far from both squares, so each end must find its
  // square by finger id.
  rt.touch(TouchPhase::ended, 0, 0, 2);
  rt.touch(TouchPhase::ended, 0, 0, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"L:began:1", "R:began:2", "L:moved:1", "R:moved:2", "R:ended:2",
                                           "L:ended:1"}));
}

TEST_F(TouchFixture, AFingerHeldAcrossTheMultitouchSwitchNeitherLocksOutOthersNorIsLost) {
  // Held while a scene switches multitouch on, lifted there: the next scene (off) still listens.
  rt.touch(TouchPhase::began, 100, 100, 1);
  rt.input().setMultitouch(true);
  // This end must be noted even though multitouch came on after finger 1 went down; if finger 1
  // still counted as held, finger 2 would be ignored below.
  rt.touch(TouchPhase::ended, 100, 100, 1);
  rt.input().setMultitouch(false);
  rt.touch(TouchPhase::began, 300, 100, 2);
  rt.touch(TouchPhase::ended, 300, 100, 2);
  // Put down while multitouch is on and held as it goes off: that finger is followed to its end.
  rt.input().setMultitouch(true);
  rt.touch(TouchPhase::began, 100, 100, 3);
  rt.input().setMultitouch(false);
  rt.touch(TouchPhase::began, 300, 100, 4);  // a second finger: ignored
  rt.touch(TouchPhase::ended, 300, 100, 4);
  rt.touch(TouchPhase::ended, 100, 100, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"L:began:1", "L:ended:1", "R:began:2", "R:ended:2", "L:began:3",
                                           "L:ended:3"}));
}

TEST_F(TouchFixture, ClippedGroupHidesChildrenOutsideItsBox) {
  auto clip = Group::create();
  // The group stays at the origin, so its box is 0..50 on the stage too. The child's own square
  // contains (300, 100), and the clip alone keeps the touch from it.
  clip->setClip(Bounds{0, 0, 50, 50});
  auto inside = clip->add(Rect::create(100, 100));
  inside->x = 300;  // over the right square, centred at (300, 100): only 0..50 × 0..50 is shown
  inside->y = 100;
  rt.stage()->insert(clip);
  listen(inside, "I");
  rt.touch(TouchPhase::began, 300, 100);
  EXPECT_EQ(log, std::vector<std::string>{"R:began:0"});
}

TEST_F(TouchFixture, SwallowingObjectBlocksEverythingBeneath) {
  auto modal = Group::create();
  // An ordinary object at alpha 0 lets touches through, but this flag blocks them regardless. The
  // touch is reported as not handled, and the left square hears nothing.
  modal->swallowsTouches = true;
  modal->alpha = 0;  // even while fading in
  rt.stage()->insert(modal);
  EXPECT_FALSE(rt.touch(TouchPhase::began, 100, 100));
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchFixture, RemovingAListenerDuringDispatchTakesEffectAtOnce) {
  // Declared before both listeners because the first captures it by reference; it gets its value
  // when the second is added, ahead of the touch.
  Subscription second;
  int secondSeen = 0;
  rt.input().addTouchListener(left, [&](const TouchEvent&) {
    second.remove();
    return false;
  });
  second = rt.input().addTouchListener(left, [&](const TouchEvent&) { return ++secondSeen > 0; });
  rt.touch(TouchPhase::began, 100, 100);
  EXPECT_EQ(secondSeen, 0);
  EXPECT_EQ(log.size(), 1u);
}

// Objects come and go by the hundred in a session (decorations, snow, each visit's buttons): the
// listener table must not keep an entry, nor what its function holds, for any of them.
TEST_F(TouchFixture, AStepForgetsTheListenersOfObjectsGoneAndOfRemovedSubscriptions) {
  auto& input = rt.input();
  // The fixture's squares have entries already, so the counts below are relative to this one.
  const int before = input.objectEntryCount();
  auto held = std::make_shared<int>(1);  // something a listener's function keeps, like a button's sheet
  std::weak_ptr<int> watch = held;
  for (int i = 0; i < 100; ++i) {
    auto flake = Rect::create(4, 4);
    rt.stage()->insert(flake);
    input.addTouchListener(flake, [held](const TouchEvent&) { return true; });
    flake->removeSelf();
  }
  auto live = Rect::create(10, 10);
  rt.stage()->insert(live);
  auto removed = input.addTouchListener(live, [held](const TouchEvent&) { return true; });
  // Drops the test's own reference, so from here only the listeners' functions can keep the int
  // alive and the weak pointer shows when they are gone.
  held.reset();
  // One entry for each of the 100 flakes plus one for the live rectangle: taking an object off the
  // stage does not clear its entry at once, the next step does.
  EXPECT_EQ(input.objectEntryCount(), before + 101);
  // The rectangle itself stays on the stage, so this covers an entry emptied by removal rather
  // than by its object going away.
  removed.remove();

  rt.step(16);
  EXPECT_EQ(input.objectEntryCount(), before) << "neither the gone objects nor the emptied one stay";
  EXPECT_TRUE(watch.expired()) << "nor what their functions held";
  EXPECT_TRUE(input.hasTouchListener(left.get())) << "live listeners stay";
  rt.tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"L:began:0", "L:ended:0"}));
}

}  // namespace
