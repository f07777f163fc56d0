// The hold gate behind the Parents button: 20 dots over 1500 ms, the chime at 1500 ms, the
// overlay at 1750 ms even when the finger lifts in between, and a reset on early release.
#include <gtest/gtest.h>

#include "tests/app_menu/menuTesting.hpp"

namespace {

using app::testing::AppHarness;

struct GateFixture : ::testing::Test {
  AppHarness h;
  app::hold3Seconds* gate = nullptr;
  engine::Point button;

  void SetUp() override {
    ASSERT_TRUE(h.advanceToMenu());
    h.advance(600);
    gate = &h.context().gate;
    button = AppHarness::centreOf(h.find("parentsButton"));
  }
  int litDots() const {
    int n = 0;
    for (const auto& dot : gate->dots) n += dot.sprite->alpha > 0.5f;
    return n;
  }
  bool chimed() const {
    auto played = h.playedSounds();
    return std::find(played.begin(), played.end(), "ding.mp3") != played.end();
  }
  float groupAlpha() { return h.context().state.hold3Seconds->alpha; }
};

TEST_F(GateFixture, BuiltFromTheMenuSheetAboveEveryScene) {
  auto group = h.context().state.hold3Seconds;
  const auto& g = h.context().globals;
  EXPECT_EQ(group->parent(), h.runtime().topGroup());
  EXPECT_FLOAT_EQ(group->x, g.halfW);
  EXPECT_FLOAT_EQ(group->y, g.topY + 35);
  EXPECT_FLOAT_EQ(group->xScale, 1.1f);
  EXPECT_FALSE(group->isVisible);
  ASSERT_EQ(gate->dots.size(), 20u);
  const float pictureWidth = gate->picture->width();
  for (int i = 1; i <= 20; ++i) {
    const auto& dot = gate->dots[static_cast<size_t>(i - 1)].sprite;
    EXPECT_NEAR(dot->x, pictureWidth / 21 * i, 1e-3) << i;
    EXPECT_NEAR(dot->y, gate->picture->height() * 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(dot->alpha, 0.5f);
  }
  // The white plate sits centred behind the picture.
  auto plate = group->findByName("hold3SecondsBacking");
  ASSERT_NE(plate, nullptr);
  EXPECT_FLOAT_EQ(plate->x, pictureWidth / 2);
  EXPECT_EQ(group->indexOf(plate.get()), 0);
}

TEST_F(GateFixture, DotsLightOneByOneWhileHeldInTheHoldColour) {
  h.touchDown(button.x, button.y);
  EXPECT_TRUE(h.context().state.hold3Seconds->isVisible);
  EXPECT_EQ(h.playedSounds().back(), "button-press.mp3");
  h.advance(200);
  EXPECT_FLOAT_EQ(groupAlpha(), 1.0f);
  EXPECT_EQ(gate->picture->fillColor().g, 0.0f);  // red while holding
  h.advance(550);  // 750 ms: ten firings of 71.4 ms, the latest still fading in
  EXPECT_GE(litDots(), 9);
  EXPECT_LE(litDots(), 10);
  EXPECT_FALSE(chimed());
  h.touchUp(button.x, button.y);
}

TEST_F(GateFixture, ReleasedAfterOneSecondTheGateFadesAndResetsAndNothingOpens) {
  h.touchDown(button.x, button.y);
  h.advance(1000);
  h.touchUp(button.x, button.y);
  EXPECT_EQ(litDots(), 0);
  for (const auto& dot : gate->dots) {
    EXPECT_FLOAT_EQ(dot.sprite->alpha, 0.5f);
    EXPECT_EQ(dot.sprite->fillColor().r, 1.0f);
    EXPECT_EQ(dot.sprite->fillColor().b, 1.0f);
  }
  h.advance(100);
  EXPECT_NEAR(groupAlpha(), 0.5f, 0.1f);
  h.advance(120);
  EXPECT_FLOAT_EQ(groupAlpha(), 0.0f);
  h.advance(2000);
  EXPECT_FALSE(chimed());
  EXPECT_EQ(h.overlayName(), "");
  EXPECT_EQ(litDots(), 0);  // the dots' own tweens were cancelled too
}

struct HoldCase {
  const char* name;
  double liftAtMs;  // < 0: held throughout
};

class GateHolds : public GateFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(GateHolds, ChimeAtFifteenHundredAndOverlayAtSeventeenFifty) {
  const double lift = GetParam().liftAtMs;
  h.touchDown(button.x, button.y);
  double t = 0;
  auto until = [&](double ms) {
    if (lift >= 0 && t < lift && lift <= ms) {
      h.advance(lift - t);
      t = lift;
      h.touchUp(button.x, button.y);
    }
    h.advance(ms - t);
    t = ms;
  };
  until(1490);
  EXPECT_FALSE(chimed());
  until(1510);
  EXPECT_TRUE(chimed());
  EXPECT_EQ(gate->picture->fillColor().r, 0.0f);  // green when full
  EXPECT_EQ(gate->dots.back().sprite->fillColor().g, 1.0f);
  until(1740);
  EXPECT_EQ(h.overlayName(), "");
  until(1760);
  EXPECT_EQ(h.overlayName(), "parentsOverlay");
  EXPECT_FLOAT_EQ(groupAlpha(), 0.0f);
  EXPECT_EQ(litDots(), 0);
  EXPECT_FALSE(h.runtime().input().hasTouchListener(h.find("sign1").get()));
  if (lift < 0) h.touchUp(button.x, button.y);
}

INSTANTIATE_TEST_SUITE_P(Holds, GateHolds,
                         ::testing::Values(HoldCase{"held_to_the_end", -1}, HoldCase{"lifted_at_1600", 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateFixture, PressingAgainAfterAnAbortStartsFromTheFirstDotInRed) {
  h.touchDown(button.x, button.y);
  h.advance(1400);
  h.touchUp(button.x, button.y);
  h.advance(300);
  h.touchDown(button.x, button.y);
  EXPECT_EQ(gate->picture->fillColor().g, 0.0f);
  h.advance(100);
  EXPECT_EQ(litDots(), 1);
  h.touchUp(button.x, button.y);
}

}  // namespace

namespace {

// A parent pressing the Parents button just after a child tapped a sign: the song opens and the
// parents area does not open over it (nobody would hand the menu its touches and back key back).
struct LateHold {
  const char* name;
  double pressAfterTapMs;  // the song is asked for 1600 ms after the tap and slides for 500 ms
};

class GateAfterASignTap : public ::testing::TestWithParam<LateHold> {};

TEST_P(GateAfterASignTap, OpensNothingWhileTheSongIsBeingOpened) {
  AppHarness h;
  auto song = std::make_shared<menu_testing::StandInSong>();
  h.context().registerScene("song2Scene", [song] { return song; });
  ASSERT_TRUE(h.advanceToMenu());
  h.advance(600);
  h.tap(h.find("sign2"));
  h.advance(GetParam().pressAfterTapMs);
  auto p = AppHarness::centreOf(h.find("parentsButton"));
  h.touchDown(p.x, p.y);
  h.advance(2500);
  h.touchUp(p.x, p.y);
  h.advance(500);
  EXPECT_EQ(h.currentScene(), "song2Scene");
  EXPECT_EQ(h.overlayName(), "");
  auto played = h.playedSounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), "ding.mp3"), 0);
  EXPECT_FALSE(h.context().state.hold3Seconds->alpha > 0 && h.context().state.hold3Seconds->isVisible);
}

INSTANTIATE_TEST_SUITE_P(Times, GateAfterASignTap,
                         ::testing::Values(LateHold{"while_the_change_is_pending", 100},
                                           LateHold{"while_the_menu_slides_out", 1650}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(GateFixture, EachDotFadesInAndTurnsRedOverThreeHundredMilliseconds) {
  h.touchDown(button.x, button.y);
  // Dot 1 starts at 1500 / 21 ms; half its 300 ms later it is half way from white to red.
  h.advance(1500.0 / 21 + 150);
  const auto& dot = gate->dots.front().sprite;
  EXPECT_NEAR(dot->alpha, 0.75f, 0.04f);
  EXPECT_FLOAT_EQ(dot->fillColor().r, 1.0f);
  EXPECT_NEAR(dot->fillColor().g, 0.5f, 0.07f);
  EXPECT_NEAR(dot->fillColor().b, 0.5f, 0.07f);
  h.advance(170);
  EXPECT_FLOAT_EQ(dot->alpha, 1.0f);
  EXPECT_FLOAT_EQ(dot->fillColor().g, 0.0f);
  h.touchUp(button.x, button.y);
}

TEST_F(GateFixture, TheWhitePlateAndTheRowAreCentredUnderTheScreensTopEdge) {
  auto plate = std::dynamic_pointer_cast<engine::Rect>(
      h.context().state.hold3Seconds->findByName("hold3SecondsBacking"));
  ASSERT_NE(plate, nullptr);
  EXPECT_FLOAT_EQ(plate->width(), 260);
  EXPECT_FLOAT_EQ(plate->height(), 60);
  EXPECT_FLOAT_EQ(plate->cornerRadius, 15);
  EXPECT_FLOAT_EQ(plate->y, 5);
  EXPECT_FLOAT_EQ(plate->alpha, 0.95f);
  EXPECT_FLOAT_EQ(std::get<engine::SolidFill>(plate->fill()).color.b, 1.0f);
  EXPECT_FLOAT_EQ(gate->picture->anchorX, 0);
  // The group places the centre of its content: the plate, 1.1 times as large, about halfW.
  const auto b = h.context().state.hold3Seconds->contentBounds();
  const auto& g = h.context().globals;
  EXPECT_NEAR((b.xMin + b.xMax) / 2, g.halfW, 0.5f);
  EXPECT_NEAR(b.xMax - b.xMin, 260 * 1.1f, 0.5f);
}

}  // namespace
