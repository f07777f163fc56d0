// The common controls and utilities: home button, play/stop pair, landscape backgrounds, the
// colour tween and firstToUpper.
#include <gtest/gtest.h>

#include "app/libs/colortransition.hpp"
#include "app/libs/utils.hpp"
#include "app/testing/appHarness.hpp"

namespace {

using app::testing::AppHarness;
using engine::TouchPhase;

// Sends touches to real controls on a running app and compares the order of handler calls and
// sounds, then checks background sizes, colour tweens and a text helper on their own. The fixture
// brings up the menu before it puts its group on the stage, and tests load controls into that
// group. Each recorded call holds the number of sounds played so far, so one string shows whether
// a handler ran before or after a sound. The tween tests do not start the app and use only the
// harness's clock and tweens.
struct ControlsFixture : ::testing::Test {
  AppHarness h;
  engine::GroupPtr group = engine::Group::create();
  std::vector<std::string> calls;

  // A fatal failure here makes gtest skip the test body, so no test touches controls on an app
  // that never reached its menu.
  void SetUp() override {
    ASSERT_TRUE(h.advanceToMenu());
    h.runtime().topGroup()->insert(group);
  }
  // Records a call with what the controls had played by then.
  app::ButtonHandler recorder(std::string name) {
    // The sound count is read when the handler runs, not when it is made. A control that plays its
    // sound first would therefore show a number one higher.
    return [this, name](const engine::TouchEvent& e) {
      calls.push_back(name + " " + std::string(engine::phaseName(e.phase)) + " after " +
                      std::to_string(h.playedSounds().size()) + " sounds");
      return true;
    };
  }
};

TEST_F(ControlsFixture, HomeButtonCallsItsFunctionThenPlaysTheSceneSound) {
  auto home = h.context().gui.loadHomeButton(recorder("home"), group);
  const auto& g = h.context().globals;
  EXPECT_FLOAT_EQ(home->x, g.safeLeftX);
  EXPECT_FLOAT_EQ(home->y, g.safeTopY);
  const size_t before = h.playedSounds().size();
  auto p = AppHarness::centreOf(home);
  h.touchDown(p.x, p.y);
  h.touchUp(p.x, p.y);
  auto played = h.playedSounds();
  ASSERT_EQ(played.size(), before + 2);
  EXPECT_EQ(played[before], "button-press.mp3");
  EXPECT_EQ(played[before + 1], "start.mp3");
  // The count is before + 1: the press sound has played but start.mp3 has not, so the handler runs
  // between the two. Only the ended phase reaches it.
  EXPECT_EQ(calls, std::vector<std::string>{"home ended after " + std::to_string(before + 1) + " sounds"});
}

TEST_F(ControlsFixture, HomeButtonReleasedOffItDoesNothingButThePressSound) {
  auto home = h.context().gui.loadHomeButton(recorder("home"), group);
  const size_t before = h.playedSounds().size();
  auto p = AppHarness::centreOf(home);
  h.touchDown(p.x, p.y);
  // Moving 300 units both ways leaves the button, so the release counts as given up: no handler
  // call and no scene sound.
  h.touchMove(p.x + 300, p.y + 300);
  h.touchUp(p.x + 300, p.y + 300);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(h.playedSounds().size(), before + 1);
  EXPECT_EQ(h.playedSounds().back(), "button-press.mp3");
}

TEST_F(ControlsFixture, PlayAndStopPassEveryPhaseFirstThenPlayTheirSounds) {
  auto pair = h.context().gui.loadPlayButton(recorder("play"), recorder("stop"), group);
  const auto& g = h.context().globals;
  EXPECT_FALSE(pair.play->isVisible);
  EXPECT_TRUE(pair.stop->isVisible);
  EXPECT_FLOAT_EQ(pair.stop->alpha, 0);
  EXPECT_FLOAT_EQ(pair.play->x, g.safeRightX);
  // Stop comes directly after play in the group, so it is drawn over it.
  EXPECT_EQ(group->indexOf(pair.stop.get()), group->indexOf(pair.play.get()) + 1);

  // Play loads hidden and stop loads visible but fully transparent, so the test swaps them by hand
  // to have play take the touches.
  pair.play->isVisible = true;
  pair.stop->isVisible = false;
  const size_t n = h.playedSounds().size();
  auto p = AppHarness::centreOf(pair.play);
  h.touchDown(p.x, p.y);
  // A move of 2 units stays on the button, so the release still counts as one on it.
  h.touchMove(p.x + 2, p.y);
  h.touchUp(p.x + 2, p.y);
  // The handler comes first in each phase: began sees n sounds, and the press sound follows. Moved
  // adds no sound, and ended still sees n + 1 because the release sound comes after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"play began after " + std::to_string(n) + " sounds",
                                             "play moved after " + std::to_string(n + 1) + " sounds",
                                             "play ended after " + std::to_string(n + 1) + " sounds"}));
  auto played = h.playedSounds();
  EXPECT_EQ(played[n], "button-press.mp3");
  EXPECT_EQ(played[n + 1], "button-release.mp3");
}

struct LandscapeCase {
  app::LandscapeOptions options;
  float physicalWidth;
  float width, height;
};

TEST(Landscape, SizesFollowTheReferencePicture) {
  // The width is 1140 unless the screen is wider: 1137.8 still gives 1140, while 1386.7 gives
  // 1386.7 with the height kept at 720. A height in pixels is divided by 1.8, so 381 gives 211.67.
  // A picture 1715 pixels wide is stretched to the full width and its height grows with it, so 512
  // gives 339.69 instead of 284.44.
  const LandscapeCase cases[] = {
      {{.path = "menu/images/bg.jpg"}, 1137.8f, 1140, 720},
      {{.path = "song1/images/bg1.png", .heightInPixels = 381}, 960, 1140, 211.67f},
      {{.path = "song1/images/bg2.png", .heightInPixels = 512, .widthInPixels = 1715}, 960, 1140, 339.69f},
      {{.path = "menu/images/bg.jpg"}, 1386.7f, 1386.7f, 720},
  };
  for (const auto& c : cases) {
    auto [w, hgt] = app::gui::landscapeSize(c.options, c.physicalWidth);
    EXPECT_NEAR(w, c.width, 0.05f) << c.options.path;
    EXPECT_NEAR(hgt, c.height, 0.05f) << c.options.path;
  }
}

TEST(Landscape, TheMenuBackgroundCoversAFourByThreeScreen) {
  // 1024 pixels show 960 units, so 768 pixels show 720. That is 80 more than the 640 units of
  // content, 40 above and 40 below, which gives the bounds -40 and 680.
  AppHarness h({.screenWidth = 1024, .screenHeight = 768});
  ASSERT_TRUE(h.advanceToMenu());
  auto bg = h.find("menuBackground");
  ASSERT_NE(bg, nullptr);
  auto b = bg->contentBounds();
  EXPECT_LE(b.xMin, 0);
  EXPECT_GE(b.xMax, 960);
  EXPECT_LE(b.yMin, -40);
  EXPECT_GE(b.yMax, 680);
}

TEST(ColourTween, CancelledHalfWayLeavesTheHalfWayColourRecorded) {
  AppHarness h({.start = false});
  auto box = engine::Rect::create(10, 10);
  auto tween = app::colorTransition(h.runtime().tweens(), box, {1, 0, 0, 1}, {0, 0, 1, 1}, 1000);
  h.advance(500);
  tween.cancel();
  // The second wait would carry a tween that was still running to full blue, so the half-way
  // colour shows that the cancel held.
  h.advance(500);
  auto fill = std::get<engine::SolidFill>(box->fill()).color;
  // One frame at 60 per second moves this tween by about 0.017, which the tolerance of 0.02
  // covers.
  EXPECT_NEAR(fill.r, 0.5f, 0.02f);
  EXPECT_NEAR(fill.g, 0.0f, 0.001f);
  EXPECT_NEAR(fill.b, 0.5f, 0.02f);
  EXPECT_NEAR(*box->getProperty("rCol"), fill.r, 1e-6);
  EXPECT_NEAR(*box->getProperty("gCol"), fill.g, 1e-6);
  EXPECT_NEAR(*box->getProperty("bCol"), fill.b, 1e-6);
}

TEST(ColourTween, DefaultsRunWhiteToBlackWithDelayEaseAndCompletion) {
  AppHarness h({.start = false});
  auto dot = engine::Sprite::create(nullptr, 0);
  bool done = false;
  app::colorTransition(h.runtime().tweens(), dot, {1, 1, 1, 1}, {0, 0, 0, 1}, 1000,
                       {.ease = engine::easing::outQuad, .delay = 200, .onComplete = [&] { done = true; }});
  h.advance(100);
  EXPECT_FLOAT_EQ(dot->fillColor().r, 1.0f);
  h.advance(600);  // 500 ms in: outQuad has done three quarters
  // outQuad at half time is 1 - 0.5 * 0.5 = 0.75, so from white to black 0.25 is left.
  EXPECT_NEAR(dot->fillColor().r, 0.25f, 0.03f);
  EXPECT_FALSE(done);
  // This brings the clock to 1220 ms, just past the 200 ms delay plus 1000 ms of tween.
  h.advance(520);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(dot->fillColor().g, 0.0f);
  auto defaults = engine::Rect::create(1, 1);
  app::colorTransition(h.runtime().tweens(), defaults);
  h.advance(1000);
  EXPECT_FLOAT_EQ(*defaults->getProperty("rCol"), 0.0);
}

TEST(ColourTween, AnObjectWithoutAFillIsLeftAloneWhileTheTweenRuns) {
  AppHarness h({.start = false});
  auto group = engine::Group::create();
  auto tween = app::colorTransition(h.runtime().tweens(), group);
  h.advance(500);
  // A missing fill does not end the tween. It runs on without writing a colour or the recorded
  // properties.
  EXPECT_TRUE(tween.isRunning());
  EXPECT_FALSE(group->getProperty("rCol").has_value());
}

TEST(FirstToUpper, CapitalisesOnlyALeadingLowerCaseLetter) {
  EXPECT_EQ(app::firstToUpper("google"), "Google");
  EXPECT_EQ(app::firstToUpper("amazon"), "Amazon");
  EXPECT_EQ(app::firstToUpper("Apple"), "Apple");
  EXPECT_EQ(app::firstToUpper("4ever"), "4ever");
  EXPECT_EQ(app::firstToUpper(""), "");
}

}  // namespace

namespace {

// On a notched phone the home button's top-left corner and the play/stop buttons' top-right
// corners sit on the corners of the safe area, and each shows its pressed frame while held.
TEST(Controls, ButtonsHugTheSafeAreaCornersAndShowTheirPressedFrame) {
  // The three insets differ, so a button placed by the wrong side's inset misses its corner.
  AppHarness h({.insets = {.top = 12, .left = 44, .right = 30}});
  ASSERT_TRUE(h.advanceToMenu());
  auto group = engine::Group::create();
  h.runtime().topGroup()->insert(group);
  auto& gui = h.context().gui;
  const auto& g = h.context().globals;
  auto home = gui.loadHomeButton(nullptr, group);
  auto pair = gui.loadPlayButton(nullptr, nullptr, group);
  pair.play->isVisible = true;
  struct Corner {
    engine::widgets::ButtonPtr button;
    bool right;
    float side;  // 64 for home, 75 for play and stop
  };
  for (const auto& c : {Corner{home, false, 64}, Corner{pair.play, true, 75}, Corner{pair.stop, true, 75}}) {
    SCOPED_TRACE(c.button->id());
    const auto b = c.button->contentBounds();
    // A left-hand button is measured by its left edge and a right-hand one by its right edge, so
    // the checks hold whatever the button's width.
    EXPECT_NEAR(c.right ? b.xMax : b.xMin, c.right ? g.safeRightX : g.safeLeftX, 0.5f);
    EXPECT_NEAR(b.yMin, g.safeTopY, 0.5f);
    EXPECT_NEAR(b.xMax - b.xMin, c.side, 0.5f);
    EXPECT_NEAR(b.yMax - b.yMin, c.side, 0.5f);
  }
  auto p = AppHarness::centreOf(home);
  h.touchDown(p.x, p.y);
  // The pressed frame follows the touch alone; this button was loaded with no handler.
  EXPECT_TRUE(home->isShowingOver());
  h.touchUp(p.x, p.y);
  EXPECT_FALSE(home->isShowingOver());
}

}  // namespace
