/*
 * Puts scroll views on a headless runtime and sends them touches in stage coordinates, then reads
 * the content position. The main fixture fills a vertical box with items that take each touch
 * first and hand it over once it becomes a scroll, the delicate part of the exchange. Other tests
 * cover timed scrolling, clipping of touches, and a horizontal strip that ignores the other axis.
 */
#include "engine/widgets/scroll_view.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/runtime.hpp"

namespace engine::widgets {
namespace {

// A song-3-like item box: 110 x 510 centred on (800, 320), items 100 apart, 70 free below.
struct ItemBox : testing::Test {
  Runtime runtime;
  ScrollViewPtr box;
  std::vector<RectPtr> items;
  std::vector<std::string> itemPhases;

  void SetUp() override {
    box = ScrollView::create(runtime.input(), runtime.frames(),
                             {.width = 110, .height = 510, .bottomPadding = 70, .hideBackground = true});
    box->x = 800;
    box->y = 320;
    runtime.stage()->insert(box);
    for (int k = 0; k < 20; ++k) {
      auto item = box->addContent(Rect::create(80, 80));
      // Item positions are relative to the box's content: 55 is the middle of the 110 width, and
      // centres lie at 50, 150, 250 and so on.
      item->x = 55;
      item->y = 50 + k * 100.0f;
      runtime.input().addTouchListener(item, [this, item](const TouchEvent& e) {
        itemPhases.push_back(std::string(phaseName(e.phase)));
        // With the focus, the item keeps getting moves even after the finger has left it.
        if (e.phase == TouchPhase::began) runtime.input().setFocus(item, e.id);
        // Past 10 units vertically the touch belongs to the box.
        if (e.phase == TouchPhase::moved && std::abs(e.y - e.yStart) > 10) box->takeFocus(e);
        // Reached only when the item kept the touch; after a hand-over the box gets the end and
        // frees the focus.
        if (e.phase == TouchPhase::ended) runtime.input().setFocus(nullptr, e.id);
        return true;
      });
      items.push_back(item);
    }
  }
  // The box's top edge is at 320 - 255 = 65; item k's centre at 65 + 50 + 100 k + scroll.
  float itemY(int k) const { return 65 + 50 + 100.0f * k + box->contentPosition().y; }
};

TEST_F(ItemBox, AnItemHandsItsTouchOverAfterA10UnitMoveAndTheBoxScrollsFromThere) {
  runtime.touch(TouchPhase::began, 800, itemY(2));
  // Finger at 309, 6 units from its start at 315.
  runtime.touch(TouchPhase::moved, 800, 115 + 200 - 6);
  EXPECT_FLOAT_EQ(box->contentPosition().y, 0.0f) << "6 units: still the item's";
  // Finger at 304, 11 units away and over the limit of 10. The box counts from here, so the 11
  // units already travelled don't scroll it.
  runtime.touch(TouchPhase::moved, 800, 315 - 11);  // hand-over here
  EXPECT_EQ(runtime.input().focusOf(0), box);
  EXPECT_FLOAT_EQ(box->contentPosition().y, 0.0f) << "no jump at the hand-over";
  runtime.advance(16);
  runtime.touch(TouchPhase::moved, 800, 304 - 150);
  // 154 - 304 = -150, measured from the hand-over point.
  EXPECT_FLOAT_EQ(box->contentPosition().y, -150.0f);
  runtime.advance(500);  // the finger rests, then lifts: no throw
  runtime.touch(TouchPhase::ended, 800, 154);
  runtime.advance(1000);
  EXPECT_FLOAT_EQ(box->contentPosition().y, -150.0f);
  EXPECT_EQ(itemPhases, (std::vector<std::string>{"began", "moved", "moved"}))
      << "the item never sees the end";
  EXPECT_EQ(runtime.input().focusOf(0), nullptr);
}

TEST_F(ItemBox, DraggingPastTheTopStretchesAndSpringsBack) {
  // The first item spans 75 to 155 on the stage.
  runtime.touch(TouchPhase::began, 800, 100);  // on the first item
  // 12 units are enough for the hand-over, so the next move is measured from 112: 212 - 112 = 100.
  runtime.touch(TouchPhase::moved, 800, 112);
  runtime.touch(TouchPhase::moved, 800, 212);
  EXPECT_FLOAT_EQ(box->contentPosition().y, 50.0f) << "half of the 100 past the top";
  runtime.touch(TouchPhase::ended, 800, 212);
  runtime.advance(500);
  EXPECT_FLOAT_EQ(box->contentPosition().y, 0.0f);
}

TEST_F(ItemBox, ScrollToPositionArrivesOnTimeAndCallsBackOnce) {
  int completions = 0;
  box->scrollToPosition({.y = -400, .time = 400, .onComplete = [&] { ++completions; }});
  runtime.advance(200);
  // Out-quad has covered three quarters of -400 at half time; the tolerance allows for rounding
  // over many frames.
  EXPECT_NEAR(box->contentPosition().y, -300.0f, 0.01f);
  runtime.advance(199);
  EXPECT_EQ(completions, 0);
  runtime.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(box->contentPosition().y, -400.0f);
  runtime.advance(1000);
  EXPECT_EQ(completions, 1);

  // The arrow at the top goes 70 past it and stays there; time 0 jumps at once.
  box->scrollToPosition({.y = 70, .time = 400});
  runtime.advance(1000);
  EXPECT_FLOAT_EQ(box->contentPosition().y, 70.0f);
  // Far past the range's end at -1550: a programmed scroll isn't limited the way a drag is.
  box->scrollToPosition({.y = -2000, .time = 0, .onComplete = [&] { ++completions; }});
  EXPECT_FLOAT_EQ(box->contentPosition().y, -2000.0f);
  EXPECT_EQ(completions, 2);
  box->scrollToTop(0);
  EXPECT_FLOAT_EQ(box->contentPosition().y, 0.0f);
  // The scroll range follows the content: 20 items to 1990, 70 below, in a 510 box.
  runtime.touch(TouchPhase::began, 800, 300);
  // Gets past the 10 unit limit, so the box has the touch before the long pull.
  runtime.touch(TouchPhase::moved, 800, 312);
  runtime.touch(TouchPhase::moved, 800, 312 - 5000);
  runtime.touch(TouchPhase::ended, 800, 312 - 5000);
  runtime.advance(2000);
  // The last item's centre is at 1950 and its lower edge at 1990, so the content settles at -1550
  // after the spring back.
  EXPECT_FLOAT_EQ(box->contentPosition().y, -(1990.0f + 70.0f - 510.0f));
}

TEST_F(ItemBox, ContentOutsideTheBoxIsClippedForTouches) {
  // Item 6's centre lies at 715, below the box's bottom edge at 575.
  EXPECT_FALSE(runtime.touch(TouchPhase::began, 800, itemY(6)));
  runtime.touch(TouchPhase::ended, 800, itemY(6));
  // Items below the visible box still exist in the content but must not hear the touch.
  EXPECT_TRUE(itemPhases.empty());
  // Between two items the transparent background still starts a scroll.
  EXPECT_TRUE(runtime.touch(TouchPhase::began, 800, itemY(1) + 50));
  EXPECT_EQ(runtime.input().focusOf(0), box);
}

TEST(ScrollView, HorizontalStripLocksTheOtherAxisAndTakesItsPaddingsAlongX) {
  Runtime runtime;
  auto strip = ScrollView::create(runtime.input(), runtime.frames(),
                                  {.width = 960,
                                   .height = 110,
                                   .direction = ScrollDirection::horizontal,
                                   .topPadding = 30,
                                   .rightPadding = 10,
                                   .hideBackground = true});
  strip->anchorX = strip->anchorY = 0;
  runtime.stage()->insert(strip);
  for (int i = 0; i < 16; ++i) {
    auto icon = strip->addContent(Rect::create(80, 80));
    icon->x = 50 + 90.0f * i;
    icon->y = 60;
  }
  // The far edge of the last icon: its centre at 1400 plus half its width, 1440 in all. The right
  // padding isn't part of it.
  EXPECT_FLOAT_EQ(strip->scrollLength(), 50 + 90.0f * 15 + 40);
  runtime.touch(TouchPhase::began, 500, 60);
  // A diagonal move of 100 each way; only the x part reaches the content.
  runtime.touch(TouchPhase::moved, 400, 160);
  EXPECT_EQ(strip->contentPosition(), (Point{-100, 0}));
  runtime.touch(TouchPhase::ended, 400, 160);
  strip->scrollToPosition({.y = -50, .time = 0});
  EXPECT_FLOAT_EQ(strip->contentPosition().y, 0.0f) << "a y target means nothing to a horizontal strip";
  // Replaces the 1440 measured from the icons.
  strip->setScrollWidth(2000);
  // The range would end at -(2000 - 960 + 10) = -1050 with the right padding; the target of -1090
  // goes 40 past it and is still reached.
  strip->scrollToPosition({.x = -(2000 - 960 + 50), .time = 250});
  runtime.advance(250);
  EXPECT_FLOAT_EQ(strip->contentPosition().x, -1090.0f);
}

}  // namespace
}  // namespace engine::widgets
