// Controls that own their touches: tap controls act on the end of the finger they hold (soon
// enough), drag controls tell a drag, a tap and a hand-over to a scroll view apart.
#include "engine/widgets/touch_controls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/shapes.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::widgets {
namespace {

// Each test gets its own runtime and an empty log. Callbacks append to `calls`, so comparing the
// whole vector checks which callbacks ran, how often and in what order.
struct Controls : testing::Test {
  Runtime runtime;
  std::vector<std::string> calls;
  // The label is copied into the callback but the log is reached through `this`. The x is cut to a
  // whole number, so a tap at x = 100 is logged as "tap@100".
  ControlCallback record(std::string what) {
    return [this, what](const TouchEvent& e) { calls.push_back(what + "@" + std::to_string(int(e.x))); };
  }
  RectPtr square(float x, float y) {
    auto r = runtime.stage()->add(Rect::create(100, 100));
    r->x = x;
    r->y = y;
    return r;
  }
  void press(float x, float y) { runtime.touch(TouchPhase::began, x, y); }
  void move(float x, float y) { runtime.touch(TouchPhase::moved, x, y); }
  void lift(float x, float y) { runtime.touch(TouchPhase::ended, x, y); }
};

TEST_F(Controls, ATapControlActsOnTheEndOfTheFingerItHoldsWhereverItLifts) {
  auto tab = square(100, 100), other = square(400, 100);
  auto sub = addTapControl(runtime.input(), tab, {.onTap = record("tap"), .onPress = record("press")});
  press(100, 100);
  EXPECT_EQ(runtime.input().focusOf(0), tab) << "it takes the finger on began";
  // The finger leaves the tab and lifts over the other square. The tab still gets the end because
  // it holds the focus, hence "tap@400".
  move(400, 100);
  lift(400, 100);
  EXPECT_EQ(calls, (std::vector<std::string>{"press@100", "tap@400"}));
  EXPECT_EQ(runtime.input().focusOf(0), nullptr) << "and lets it go";

  calls.clear();
  press(400, 100);  // began on the other square, which has no listener
  move(100, 100);
  lift(100, 100);
  // Both expected entries come from this began and cancelled pair; the slide before it must leave
  // the log empty.
  runtime.touch(TouchPhase::began, 100, 100);
  runtime.touch(TouchPhase::cancelled, 100, 100);
  EXPECT_EQ(calls, (std::vector<std::string>{"press@100", "tap@100"}))
      << "a finger slid on from elsewhere is no tap; a cancelled held finger is";

  sub.remove();
  calls.clear();
  runtime.tap(100, 100);
  EXPECT_TRUE(calls.empty()) << "the handle removes the one listener";
  (void)other;
}

TEST_F(Controls, ATapControlTakesTouchesWhileDisabledAndTellsTapsByTime) {
  // The control reads this flag through a reference, so changing it later wakes the same control
  // without adding it again.
  bool enabled = false;
  auto tab = square(100, 100);
  auto sub = addTapControl(runtime.input(), tab,
                           {.onTap = record("tap"), .isEnabled = [&] { return enabled; }, .maxTapMs = 250});
  // The result tells whether the touch was handled. A sleeping control swallows the began but
  // takes no focus, so the lift that follows cannot become a tap.
  EXPECT_TRUE(runtime.touch(TouchPhase::began, 100, 100)) << "handled, though asleep";
  EXPECT_EQ(runtime.input().focusOf(0), nullptr);
  lift(100, 100);
  EXPECT_TRUE(calls.empty());

  enabled = true;
  // The limit itself is already too long: with maxTapMs = 250, a hold of 200 ms taps and one of
  // 250 ms does not.
  const struct {
    double heldMs;
    bool tap;
  } cases[] = {{0, true}, {200, true}, {250, false}, {600, false}};
  for (const auto& c : cases) {
    calls.clear();
    press(100, 100);
    runtime.advance(c.heldMs);
    lift(100, 100);
    EXPECT_EQ(calls.size(), c.tap ? 1u : 0u) << "held " << c.heldMs << " ms";
    // The finger must be let go even when the hold was too long to count.
    EXPECT_EQ(runtime.input().focusOf(0), nullptr);
  }
}

// One gesture and the exact log it must leave. With no moves, the finger lifts where it was
// pressed.
struct DragCase {
  const char* name;
  std::vector<Point> moves;  // from a press at (100, 100), then lifted at the last point
  std::vector<std::string> calls;
};

// Distance counts from the press, not from the previous move: (110, 100) and (100, 110) are about
// 14 apart, yet each is 10 from the press, so the result is still a tap. The move that starts a
// drag logs only "start"; "drag" begins with the next one.
TEST_F(Controls, ADragControlTellsDragsFromTapsByDistance) {
  const std::vector<DragCase> cases{
      {"still", {}, {"tap@100"}},
      {"ten units is not yet a drag", {{110, 100}, {100, 110}}, {"tap@100"}},
      {"past ten it drags and drops", {{105, 100}, {111, 100}, {150, 120}}, {"start@111", "drag@150", "drop@150"}},
      {"up or down drags too", {{100, 60}}, {"start@100", "drop@100"}},
  };
  for (const auto& c : cases) {
    // A new runtime keeps squares and focus from one case out of the next. The log belongs to the
    // fixture and has to be cleared by hand.
    Runtime fresh;
    auto item = fresh.stage()->add(Rect::create(100, 100));
    item->x = item->y = 100;
    calls.clear();
    auto sub = addDragControl(fresh.input(), item,
                              {.onDragStart = record("start"), .onDrag = record("drag"), .onDrop = record("drop"),
                               .onTap = record("tap")});
    fresh.touch(TouchPhase::began, 100, 100);
    Point last{100, 100};
    // The assignments inside the call keep `last` at the newest point, which is where the finger
    // then lifts.
    for (const auto& p : c.moves) fresh.touch(TouchPhase::moved, last.x = p.x, last.y = p.y);
    fresh.touch(TouchPhase::ended, last.x, last.y);
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(fresh.input().focusOf(0), nullptr) << c.name;
  }
}

TEST_F(Controls, ADragControlHandsAnUpOrDownMoveToItsScrollView) {
  auto box = ScrollView::create(runtime.input(), runtime.frames(), {.width = 110, .height = 500, .hideBackground = true});
  box->x = 100;
  box->y = 300;
  runtime.stage()->insert(box);
  // Content 2000 high in a view 500 high leaves room to scroll.
  auto tall = box->addContent(Rect::create(100, 2000));
  tall->anchorY = 0;
  tall->x = 55;
  auto item = box->addContent(Rect::create(100, 100));
  item->x = 55;
  item->y = 250;  // on screen at (100, 300)
  auto sub = addDragControl(runtime.input(), item,
                            {.rules = {.dragAfter = 12, .handOverAfter = 12},
                             .onDragStart = record("start"),
                             .onDrop = record("drop"),
                             .onTap = record("tap"),
                             .handOverTo = box});
  press(100, 300);
  // The straight distance is about 14.4, above both limits, so this shows that each axis is
  // measured alone and that exactly 12 is not enough.
  move(108, 288);  // 12 up and 8 across: neither yet
  EXPECT_EQ(runtime.input().focusOf(0), item);
  move(100, 287);
  EXPECT_EQ(runtime.input().focusOf(0), box) << "past 12 up the view holds the finger";
  EXPECT_TRUE(box->isDragging());
  // This is 100 above the hand-over at y = 287. Counted from the press at y = 300 the view would
  // stand at -113.
  move(100, 187);
  runtime.advance(20);
  EXPECT_NEAR(box->contentPosition().y, -100, 0.5) << "it scrolls from the point of the hand-over";
  lift(100, 187);
  EXPECT_TRUE(calls.empty()) << "a touch handed over is no tap and no drag";

  // Back to the top at once, so that the item lies under (100, 300) again.
  box->scrollToPosition({.y = 0, .time = 0});
  calls.clear();
  press(100, 300);
  // 13 across passes the drag limit while 11 down stays below the hand-over limit.
  move(87, 311);
  lift(60, 300);
  EXPECT_EQ(calls, (std::vector<std::string>{"start@87", "drop@60"}))
      << "across the axis it drags";
  EXPECT_FALSE(runtime.touch(TouchPhase::moved, 100, 300, 3)) << "a stray finger's move passes on";
}

}  // namespace
}  // namespace engine::widgets
