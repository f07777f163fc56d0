/*
 * Sends touches through a headless runtime to real buttons and checks what the user's callbacks
 * hear, which look is shown and who holds the finger's focus. A fixture supplies a shape button
 * whose callbacks append to one list, so the order of raw phases, press and release can be
 * compared as a whole. A separate test builds a button from sprite sheet frames and checks its
 * anchored box.
 */
#include "engine/widgets/button.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"

namespace engine::widgets {
namespace {

struct ButtonFixture : testing::Test {
  Runtime runtime;
  std::vector<std::string> calls;
  ButtonPtr button;

  void SetUp() override {
    ButtonOptions options{
        .id = "parentsButton",
        .width = 110,
        .height = 38.5f,
        .cornerRadius = 5.5f,
        .strokeWidth = 2.2f,
        .colours = {.label = {1, 1, 1, 1}, .fill = {1, 0, 0, 1}, .stroke = {0, 0, 0, 1}},
        .overColours = {.label = {1, 0, 0, 1}, .fill = {1, 1, 1, 1}, .stroke = {1, 0, 0, 1}},
        .label = "Parents",
        .font = "Cartoon",
        .fontSize = 28.6f,
        .embossed = true};
    // The comma expression records the call and then returns true, which marks the touch as
    // handled.
    options.onPress = [this](const TouchEvent&) { return calls.push_back("press"), true; };
    options.onRelease = [this](const TouchEvent& e) {
      // Reads the member when the touch arrives, so it doesn't matter that the button is created
      // after this lambda.
      EXPECT_EQ(e.target.get(), button.get());
      return calls.push_back("release"), true;
    };
    options.onEvent = [this](const TouchEvent& e) {
      return calls.push_back(std::string(phaseName(e.phase))), true;
    };
    button = Button::create(runtime.input(), options);
    // The position is the button's centre, so its box runs from 245 to 355 across and from about
    // 181 to 219 down.
    button->x = 300;
    button->y = 200;
    runtime.stage()->insert(button);
  }
};

TEST_F(ButtonFixture, ReleaseOnTheButtonCallsOnReleaseAfterEveryRawPhase) {
  EXPECT_TRUE(runtime.touch(TouchPhase::began, 300, 200));
  EXPECT_TRUE(button->isShowingOver());
  EXPECT_EQ(runtime.input().focusOf(0), button) << "takes the finger's focus";
  EXPECT_FLOAT_EQ(button->width(), 110) << "the box it was given; the outline straddles it";
  runtime.touch(TouchPhase::moved, 320, 205);
  runtime.touch(TouchPhase::ended, 320, 205);
  // Each raw phase is reported before the callback derived from it: "began" before "press",
  // "ended" before "release".
  EXPECT_EQ(calls, (std::vector<std::string>{"began", "press", "moved", "ended", "release"}));
  EXPECT_FALSE(button->isShowingOver());
  EXPECT_EQ(runtime.input().focusOf(0), nullptr);
}

TEST_F(ButtonFixture, ReleaseOffTheButtonRunsNoOnReleaseAndTheLookFollowsTheFinger) {
  // Something under the finger's path must not get the touch while the button holds it.
  auto below = runtime.stage()->add(Rect::create(100, 100));
  // Covers 550 to 650 across, clear of the button but right where the finger is dragged to.
  below->x = 600;
  below->y = 200;
  below->toBack();
  int belowTouches = 0;
  runtime.input().addTouchListener(below, [&](const TouchEvent&) { return ++belowTouches, true; });

  runtime.touch(TouchPhase::began, 300, 200);
  runtime.touch(TouchPhase::moved, 600, 200);
  // Only the look changes off the button. The focus stays, which is why the later moves are still
  // in the list and the rectangle below counts none.
  EXPECT_FALSE(button->isShowingOver());
  EXPECT_EQ(button->label()->style().colour, (Color{1, 1, 1, 1})) << "default label colour off the button";
  runtime.touch(TouchPhase::moved, 310, 200);
  EXPECT_TRUE(button->isShowingOver());
  EXPECT_EQ(button->label()->style().colour, (Color{1, 0, 0, 1}));
  runtime.touch(TouchPhase::moved, 600, 200);
  runtime.touch(TouchPhase::ended, 600, 200);
  EXPECT_EQ(calls, (std::vector<std::string>{"began", "press", "moved", "moved", "moved", "ended"}));
  EXPECT_EQ(belowTouches, 0);

  calls.clear();
  runtime.touch(TouchPhase::began, 300, 200);
  // The raw phase is passed on, but a cancelled touch never becomes a release, even with the
  // finger on the button.
  runtime.touch(TouchPhase::cancelled, 300, 200);
  EXPECT_EQ(calls, (std::vector<std::string>{"began", "press", "cancelled"}));
}

TEST_F(ButtonFixture, ADisabledButtonLetsTouchesThroughAndDropsAPress) {
  runtime.touch(TouchPhase::began, 300, 200);
  // Disabling in mid-press gives up the look and the focus at once, so the "ended" that follows is
  // not reported.
  button->setEnabled(false);
  EXPECT_FALSE(button->isShowingOver());
  EXPECT_EQ(runtime.input().focusOf(0), nullptr);
  runtime.touch(TouchPhase::ended, 300, 200);
  EXPECT_FALSE(runtime.touch(TouchPhase::began, 300, 200)) << "not handled";
  runtime.touch(TouchPhase::ended, 300, 200);
  EXPECT_EQ(calls, (std::vector<std::string>{"began", "press"}));
  button->setEnabled(true);
  // A full tap shows that the dropped press left nothing behind.
  runtime.tap(300, 200);
  EXPECT_EQ(calls.back(), "release");
}

TEST(Button, SheetButtonShowsItsOverFrameWhilePressedAndAnchorsItsBox) {
  Runtime runtime;
  auto texture = makeTexture(Picture::blank(200, 100));
  // The content size equals the picture's 200 x 100, so frame rectangles are in texture pixels.
  // Frames are numbered from 1: defaultFrame 1 is the one at x = 0, overFrame 2 the one at x =
  // 100.
  auto sheet = std::make_shared<SpriteSheet>(
      texture, SheetOptions{.frames = {{.x = 0, .y = 0, .width = 64, .height = 64},
                                       {.x = 100, .y = 0, .width = 64, .height = 64}},
                            .sheetContentWidth = 200,
                            .sheetContentHeight = 100});
  int releases = 0;
  auto home =
      Button::create(runtime.input(), {.id = "homeButton",
                                       .sheet = sheet,
                                       .defaultFrame = 1,
                                       .overFrame = 2,
                                       .onRelease = [&](const TouchEvent&) { return ++releases, true; }});
  // With both anchors at 0, x and y name the top left corner: the box runs from 10 to 10 + 64 =
  // 74.
  home->anchorX = 0;
  home->anchorY = 0;
  home->x = 10;
  home->y = 10;
  runtime.stage()->insert(home);
  EXPECT_EQ(runtime.findByName("homeButton"), home);
  const Bounds box = home->contentBounds();
  EXPECT_FLOAT_EQ(box.xMin, 10);
  EXPECT_FLOAT_EQ(box.yMax, 74);

  runtime.touch(TouchPhase::began, 70, 70);
  EXPECT_TRUE(home->isShowingOver());
  // Both frames are children all the time, the default one first; pressing only swaps which is
  // visible.
  const auto& kids = home->children();
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_FALSE(kids[0]->isVisible);
  EXPECT_TRUE(kids[1]->isVisible);
  runtime.touch(TouchPhase::ended, 70, 70);
  EXPECT_TRUE(kids[0]->isVisible);
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(runtime.touch(TouchPhase::began, 80, 80)) << "outside its 64 x 64 box";
}

}  // namespace
}  // namespace engine::widgets
