// Song 1's scene in the whole app: its layers and backgrounds, the rising snowman and its idles,
// the done button and the press-here hint, finishing and placing, the zoom buttons (bounds, the
// fade of their tone, cancelled touches, a press during the shrink), free play (drags, taps and
// the action cycle), touches ignored while building, the next snowman, and leaving.
#include <gtest/gtest.h>

#include <set>

#include "app/snow/snowClass.hpp"
#include "app/songdata/songLyrics.hpp"
#include "engine/time/frames.hpp"
#include "tests/app_song1/song1Fixture.hpp"

namespace {

using namespace app::song1;
using song1_testing::Song1World;

TEST(Song1Scene, BuildsItsLayersBackToFrontWithTheSkyTheLandscapesTheSnowAndTheWords) {
  Song1World w;
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  const auto& l = *scene->layout;
  const auto& g = w.h.context().globals;
  std::vector<engine::GroupPtr> order{l.bgRearGroup,    l.rearSnowGroup,      l.bgFrontGroup, l.frostyGroup,
                                      l.frontSnowGroup, l.currentFrostyGroup, l.GameUIGroup,  l.TopUIGroup};
  // A higher index is drawn further in front, so this order decides what covers what: the rear
  // snow falls behind the front landscape, and the words and top buttons lie over everything else.
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(scene->view()->indexOf(order[i].get()), static_cast<int>(i));

  EXPECT_FLOAT_EQ(l.sky->width(), g.physicalWidth);
  EXPECT_FLOAT_EQ(l.sky->contentBounds().yMin, g.topY);
  EXPECT_FLOAT_EQ(l.sky->height(), 0.6f * g.physicalHeight);
  EXPECT_EQ(l.bg2->parent(), l.bgRearGroup);
  // y is the picture's centre, so half its height is added to get the lower edge, which stands 135
  // above the bottom of the screen.
  EXPECT_NEAR(l.bg2->y + l.bg2->height() / 2, g.bottomY - 135, 0.01);
  EXPECT_EQ(l.bg1->parent(), l.bgFrontGroup);
  EXPECT_NEAR(l.bg1->y + l.bg1->height() / 2, g.bottomY, 0.01);

  auto& snow = *w.h.context().snow;
  EXPECT_TRUE(snow.isSnowing());
  EXPECT_EQ(snow.flakeOdds(), 11);
  EXPECT_DOUBLE_EQ(snow.intervalMs(), 200);
  w.h.advance(1000);
  // A flake may land in either snow layer, so only the sum is checked; asking for flakes in both
  // would make the test depend on chance.
  EXPECT_GT(l.rearSnowGroup->numChildren() + l.frontSnowGroup->numChildren(), 0);

  const auto& words = w.h.context().lyrics;
  ASSERT_TRUE(words.musicText);
  EXPECT_EQ(words.musicText->parent(), l.TopUIGroup);
  EXPECT_EQ(words.lyricsList.size(), 39u);
  int total = 0;
  for (const auto& line : app::songdata::song1Lyrics) total += line.time;
  // The line times are milliseconds that add up to 127.8 s. A changed line shifts all the lines
  // after it against the music, and this sum catches it.
  EXPECT_EQ(total, 127800);
  EXPECT_TRUE(w.h.isChannelPlaying(1)) << "the song plays from the moment the scene is on screen";

  // The buttons exist from the start and are only hidden by their alpha; later steps fade them in
  // and out instead of creating them.
  for (const auto& button : {l.zoomInButton, l.zoomOutButton, l.newButton, l.finishButton}) {
    EXPECT_EQ(button->parent(), l.TopUIGroup) << button->id();
    EXPECT_FLOAT_EQ(button->alpha, 0) << button->id();
  }
  EXPECT_FLOAT_EQ(l.zoomInButton->x, g.halfW + 0.3f * g.physicalWidth);
  EXPECT_FLOAT_EQ(l.zoomInButton->y, g.halfH - 120);
  EXPECT_FLOAT_EQ(l.zoomOutButton->y, g.halfH + 120);
  EXPECT_NEAR(l.newButton->contentBounds().yMin, g.topY + 5, 0.01);
  EXPECT_FLOAT_EQ(l.finishButton->x, l.newButton->x);
}

TEST(Song1Scene, ASnowmanRisesInItsFirstBodyAndPlaysOneRandomIdleAfterAnother) {
  Song1World w;
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.tap(w.h.find("sign1"));
  // Waits only until the scene is current, not for the whole entry that enter() goes through, so
  // the snowman is still caught at its starting place below the screen.
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "song1Scene"; }, 2000));
  auto scene = w.scene();
  const auto& g = w.h.context().globals;
  auto snowman = scene->currentSnowman;
  ASSERT_TRUE(snowman);
  EXPECT_EQ(snowman->rig->group->parent(), scene->layout->currentFrostyGroup);
  EXPECT_FLOAT_EQ(snowman->rig->group->x, g.halfW);
  EXPECT_FLOAT_EQ(snowman->rig->group->y, g.bottomY + 600) << "out of sight";
  EXPECT_EQ(snowman->skins, (std::map<std::string, std::string>{{"body", "body1"}}));
  EXPECT_EQ(snowman->currentAnimation(), "idle1");
  EXPECT_TRUE(snowman->rig->state->current(0)->loop());
  EXPECT_FLOAT_EQ(scene->layout->GameUIGroup->alpha, 0);

  ASSERT_TRUE(w.h.advanceUntil([&] { return snowman->rig->group->y == g.bottomY - 30; }, 2500));
  EXPECT_FLOAT_EQ(scene->layout->GameUIGroup->alpha, 1);
  // After the first loop of "idle1": random idles, each once, crossfading over 0.2 s.
  std::set<std::string> seen;
  // Looks every 100 ms for at most a minute and stops early once four different idles were seen.
  for (int i = 0; i < 600 && seen.size() < 4; ++i) {
    w.h.advance(100);
    const auto entry = snowman->rig->state->current(0);
    // The opening "idle1" loops and is skipped as long as nothing else has played. Once another
    // idle was seen, a later "idle1" is a random pick and counts like the rest.
    if (entry->animation().name == "idle1" && seen.empty()) continue;
    EXPECT_TRUE(isIdle(entry->animation().name));
    EXPECT_FALSE(entry->loop());
    seen.insert(entry->animation().name);
  }
  // Three are enough although the loop hopes for four: a random choice may repeat itself, so
  // demanding more would make the test fail by chance.
  EXPECT_GE(seen.size(), 3u) << "idles chosen at random";
  EXPECT_FLOAT_EQ(snowman->rig->state->data().defaultMix, 0.2f);
}

TEST(Song1Scene, TheDoneButtonShowsFromTheFourthCategoryAndAnotherItemDoesNotCountAgain) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> choices;
    bool shows;
  };
  // The body worn from the start counts as one, so two more make three and the button stays
  // hidden, while three more make four. Choosing again within a category, the body included,
  // replaces an item and leaves the count alone.
  const std::vector<Case> cases{
      {"BodyAndTwoMore", {{"eyes", 1}, {"nose", 1}}, false},
      {"BodyAndThreeMore", {{"eyes", 1}, {"nose", 1}, {"hat", 1}}, true},
      {"ASecondEyeIsStillOne", {{"eyes", 1}, {"nose", 1}, {"eyes", 4}}, false},
      {"AnotherBodyCountsNothing", {{"eyes", 1}, {"nose", 1}, {"body", 2}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Song1World w;
    auto scene = w.enterAndSettle();
    for (const auto& [key, n] : c.choices) w.dress(key, n);
    // Gives the button time to fade in fully, so an alpha of 0 means it was never shown and not
    // that it was looked at too early.
    w.h.advance(1100);
    EXPECT_FLOAT_EQ(w.picker().pickerDoneButton->alpha, c.shows ? 1 : 0);
  }
}

TEST(Song1Scene, ThePressHereHintComesTenSecondsAfterTheLatestChoiceOnTheFirstSnowmanOnly) {
  Song1World w;
  auto scene = w.enterAndSettle();
  auto& done = w.picker().pickerDoneButton;
  // Counts within the last 64 sounds only. The test stays below that number; a longer one could
  // lose a hint from the front of the list and count too few.
  auto hints = [&] { return std::count(w.played().begin(), w.played().end(), "presshere"); };
  w.dressIn(4);
  w.h.advance(10500);
  EXPECT_EQ(hints(), 0) << "four categories are not enough";

  // The scarf is the fifth category and starts the wait. After the second scarf 18 s have passed
  // since the first, but only 9 since the latest choice, so there is still no hint; 1100 ms more
  // bring it to 10.1 s.
  w.dress("scarf", 1);
  w.h.advance(9000);
  w.dress("scarf", 2);  // restarts the wait
  w.h.advance(9000);
  EXPECT_EQ(hints(), 0);
  w.h.advance(1100);
  EXPECT_EQ(hints(), 1);
  EXPECT_GT(done->xScale, 1.4f) << "the done button pops up";
  w.h.advance(2100);
  EXPECT_FLOAT_EQ(done->xScale, 0.6f) << "and shrinks back";

  // Another choice starts a new wait, and the done button is tapped half a second into it. The 11
  // s that follow would be long enough for a second hint if that wait were still running.
  w.dress("arms", 1);
  w.h.advance(500);
  w.h.tap(done);
  w.h.advance(11000);
  EXPECT_EQ(hints(), 1) << "finishing cancels the wait";

  w.h.tap(scene->layout->finishButton);
  w.h.advance(1600);
  w.startNext();
  // Seven categories are well over the five the hint needs, so only the number of the snowman can
  // hold it back.
  w.dressIn(7);
  w.h.advance(12000);
  EXPECT_EQ(hints(), 1) << "no hint for the second snowman";
}

TEST(Song1Scene, FinishingShrinksTheSnowmanAmongTheFinishedOnesAndShowsTheZoomButtons) {
  Song1World w;
  auto scene = w.enterAndSettle();
  auto snowman = scene->currentSnowman;
  // Taken as a place on the screen because the snowman is about to move to another group, where
  // its own x and y could mean a different spot.
  const auto before = w.centreOf(snowman);
  w.dressIn(4);
  w.h.tap(w.picker().pickerDoneButton);
  EXPECT_EQ(w.lastPlayed(), "click3");
  EXPECT_EQ(scene->numSnowmen, 1);
  EXPECT_EQ(scene->currentSnowman, snowman) << "placing: it stays the current one";
  EXPECT_EQ(snowman->rig->group->parent(), scene->layout->frostyGroup);
  // The last child is drawn in front, so the newest snowman covers those finished before it.
  EXPECT_EQ(scene->layout->frostyGroup->children().back(), snowman->rig->group);
  EXPECT_NEAR(w.centreOf(snowman).x, before.x, 0.5) << "in the same place on the screen";
  // The zoom buttons are fully shown after 420 ms, while the shrink to half size is still running;
  // it is checked only after 1020 ms.
  w.h.advance(420);
  for (const auto& button : {scene->layout->zoomInButton, scene->layout->zoomOutButton, scene->layout->finishButton})
    EXPECT_FLOAT_EQ(button->alpha, 1) << button->id();
  EXPECT_FLOAT_EQ(scene->layout->GameUIGroup->alpha, 0);
  w.h.advance(600);
  EXPECT_FLOAT_EQ(snowman->rig->group->xScale, 0.5f);
  EXPECT_FLOAT_EQ(snowman->rig->group->yScale, 0.5f);

  w.h.tap(scene->layout->finishButton);
  EXPECT_EQ(w.lastPlayed(), "click4");
  EXPECT_FALSE(scene->currentSnowman);
  // The placing buttons fade within about a quarter of a second. The new button waits a second
  // before its own fade, so it is still hidden here and shown at 1560 ms.
  w.h.advance(260);
  EXPECT_FLOAT_EQ(scene->layout->zoomInButton->alpha, 0);
  EXPECT_FALSE(scene->layout->zoomInButton->isEnabled());
  EXPECT_FLOAT_EQ(scene->layout->newButton->alpha, 0) << "the new button waits a second";
  w.h.advance(1300);
  EXPECT_FLOAT_EQ(scene->layout->newButton->alpha, 1);

  w.h.tap(scene->layout->newButton);
  EXPECT_EQ(w.lastPlayed(), "click2");
  ASSERT_TRUE(scene->currentSnowman);
  EXPECT_NE(scene->currentSnowman, snowman);
  EXPECT_FALSE(scene->layout->newButton->isEnabled());
  w.h.advance(1000);
  EXPECT_FLOAT_EQ(scene->layout->GameUIGroup->alpha, 1);
}

// Holds a zoom button for `ms` and lets go (or has the system cancel the touch).
void holdZoom(Song1World& w, const engine::widgets::ButtonPtr& button, double ms, bool cancelled = false) {
  const auto at = w.h.centreOf(button);
  w.h.touchDown(at.x, at.y);
  // The zoom works by timer ticks, so the snowman changes size only while this time passes; the
  // touch itself does not have to move.
  w.h.advance(ms);
  if (cancelled) {
    w.h.touchCancel(at.x, at.y);
  } else {
    w.h.touchUp(at.x, at.y);
  }
}

TEST(Song1Scene, ZoomButtonsSizeTheSnowmanByAFifthPerSecondWithinTheirBounds) {
  struct Case {
    const char* name;
    bool in;
    double holdMs;
    float scale;
  };
  // Each case starts from the half size that finishing leaves. At 0.2 per second, one second gives
  // 0.7 or 0.3; six seconds inwards would give 1.7 and four outwards -0.3, so those two end at the
  // bounds 1.1 and 0.2.
  for (const auto& c : {Case{"InForOneSecond", true, 1000, 0.7f}, Case{"InUpTo1_1", true, 6000, 1.1f},
                        Case{"OutForOneSecond", false, 1000, 0.3f}, Case{"OutDownTo0_2", false, 4000, 0.2f}}) {
    SCOPED_TRACE(c.name);
    Song1World w;
    auto scene = w.enterAndSettle();
    w.finishBuilding();
    // Together with the 500 ms in finishBuilding this is 1100 ms, past the end of the shrink, so
    // the hold starts from exactly 0.5.
    w.h.advance(600);
    auto snowman = scene->currentSnowman;
    const auto& button = c.in ? scene->layout->zoomInButton : scene->layout->zoomOutButton;
    holdZoom(w, button, c.holdMs);
    // The tolerance is about two zoom steps of 0.005, since a tick may fall on either side of the
    // press or the release.
    EXPECT_NEAR(snowman->rig->group->xScale, c.scale, 0.011f);
    EXPECT_FLOAT_EQ(snowman->rig->group->yScale, snowman->rig->group->xScale);
    // One tone for the whole hold; playing it again with every tick would give a long row of them.
    EXPECT_EQ(std::count(w.played().begin(), w.played().end(), c.in ? "increase" : "decrease"), 1);
    w.h.advance(500);
    EXPECT_NEAR(snowman->rig->group->xScale, c.scale, 0.011f) << "a release stops it";
  }
}

TEST(Song1Scene, LettingGoOrACancelledTouchStopsTheZoomAndFadesItsToneOverHalfASecond) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "ended");
    Song1World w;
    auto scene = w.enterAndSettle();
    w.finishBuilding();
    w.h.advance(600);
    // The channel that is free now is the one the zoom tone will take. This holds only as long as
    // no other sound starts between this line and the press.
    const int channel = w.h.context().mixer.findFreeChannel();
    holdZoom(w, scene->layout->zoomInButton, 1000, cancelled);
    ASSERT_TRUE(w.h.isChannelPlaying(channel));
    EXPECT_FALSE(scene->zoom->isZooming());
    const float scale = scene->currentSnowman->rig->group->xScale;
    w.h.advance(250);
    // Half of the 500 ms fade has passed, so the volume should be near 0.5; the wide limits still
    // rule out a tone cut off at once or one not fading at all.
    const double halfWay = w.h.context().mixer.getVolume(channel);
    EXPECT_GT(halfWay, 0.3);
    EXPECT_LT(halfWay, 0.7);
    EXPECT_TRUE(w.h.isChannelPlaying(channel));
    w.h.advance(300);
    EXPECT_FALSE(w.h.isChannelPlaying(channel)) << "faded out and stopped";
    EXPECT_FLOAT_EQ(scene->currentSnowman->rig->group->xScale, scale);
  }
}

TEST(Song1Scene, FinishingPlacingStopsAZoomStillRunningAndASecondPressKeepsNoToneSounding) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.finishBuilding();
  w.h.advance(600);
  auto placed = scene->currentSnowman;
  // The handlers are called directly with a made-up event, because a finger on the screen could
  // not press a second button before letting go of the first.
  engine::TouchEvent began;
  began.phase = engine::TouchPhase::began;
  // Two presses without a release between them (the button was disabled under the finger).
  scene->onZoomIn(began);
  const auto first = scene->zoom->channel();
  ASSERT_TRUE(first);
  w.h.advance(200);
  scene->onZoomOut(began);
  const auto second = scene->zoom->channel();
  ASSERT_TRUE(second);
  EXPECT_NE(*first, *second);
  // Longer than the half-second fade of the first tone. The second press has to let go of the
  // first channel before taking its own, or the first tone would sound on with nothing left to
  // stop it.
  w.h.advance(600);
  EXPECT_FALSE(w.h.isChannelPlaying(*first)) << "the first press's tone faded out";
  EXPECT_TRUE(w.h.isChannelPlaying(*second));

  scene->finishSnowman();
  EXPECT_FALSE(scene->zoom->isZooming());
  const float scale = placed->rig->group->xScale;
  w.h.advance(1000);
  // A timer still running would go on changing the size through this second, or reach for a
  // current snowman that is no longer there.
  EXPECT_FLOAT_EQ(placed->rig->group->xScale, scale) << "no timer sizes a snowman that is no longer current";
  EXPECT_FALSE(w.h.isChannelPlaying(*second));
}

TEST(Song1Scene, AZoomPressedWhileTheSnowmanShrinksTakesOverAtOnce) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.dressIn(4);
  w.h.tap(w.picker().pickerDoneButton);
  auto snowman = scene->currentSnowman;
  w.h.advance(420);  // the zoom buttons are shown, the shrink is half way
  const float reached = snowman->rig->group->xScale;
  // Makes sure the shrink is still under way; at 0.5 already, the test would not show a press
  // interrupting it.
  ASSERT_GT(reached, 0.55f);
  const auto at = w.h.centreOf(scene->layout->zoomInButton);
  w.h.touchDown(at.x, at.y);
  w.h.advance(200);
  EXPECT_GT(snowman->rig->group->xScale, reached) << "growing from where the shrink had reached";
  w.h.touchUp(at.x, at.y);
  const float released = snowman->rig->group->xScale;
  // Long enough for the shrink to have reached its end. If the press had not cancelled it, it
  // would pull the snowman back to 0.5 after the release.
  w.h.advance(1000);
  EXPECT_FLOAT_EQ(snowman->rig->group->xScale, released) << "no jump back to half size";
}

TEST(Song1Scene, DuringPlacingTheFirstTouchOnAFinishedSnowmanEndsPlacingAndDragsItAtOnce) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.buildOne();
  auto first = scene->finishedSnowmen.at(0);
  // Moved aside because the next snowman rises in the same middle and would otherwise take the
  // touch meant for this one.
  first->rig->group->x -= 250;
  w.startNext();
  w.finishBuilding();
  ASSERT_TRUE(scene->currentSnowman);
  const auto from = w.centreOf(first);
  const float x = first->rig->group->x, y = first->rig->group->y;
  // A single gesture has to do both: its first touch ends the placing, and its moves already drag
  // the snowman. If that touch were used up by ending the placing, the checks on x and y would
  // fail.
  w.h.drag(from, {from.x + 40, from.y - 30}, 200, 5);
  EXPECT_FALSE(scene->currentSnowman) << "placing ended";
  // Searched in the whole list instead of only the last entry, so a sound that follows within the
  // same gesture does not matter.
  EXPECT_TRUE(std::find(w.played().begin(), w.played().end(), "click4") != w.played().end());
  EXPECT_FLOAT_EQ(first->rig->group->x, x + 40);
  EXPECT_FLOAT_EQ(first->rig->group->y, y - 30);
}

TEST(Song1Scene, ADraggedSnowmanFollowsTheFingerAnywhereEvenOffTheScreen) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.buildOne();
  auto snowman = scene->finishedSnowmen.at(0);
  const auto from = w.centreOf(snowman);
  const float x = snowman->rig->group->x;
  w.h.drag(from, {from.x + 900, from.y}, 400, 10);
  EXPECT_FLOAT_EQ(snowman->rig->group->x, x + 900);
  EXPECT_GT(snowman->rig->group->contentBounds().xMin, w.h.context().globals.rightX) << "wholly off the screen";
}

TEST(Song1Scene, OnlyATouchShorterThanAQuarterSecondIsATap) {
  struct Case {
    double holdMs;
    bool tap;
  };
  // The limit is 250 ms; 230 and 260 lie close on either side of it.
  for (const auto& c : {Case{100, true}, Case{230, true}, Case{260, false}, Case{600, false}}) {
    SCOPED_TRACE(c.holdMs);
    Song1World w;
    auto scene = w.enterAndSettle();
    w.buildOne();
    auto snowman = scene->finishedSnowmen.at(0);
    const auto at = w.centreOf(snowman);
    w.h.hold(at.x, at.y, c.holdMs);
    EXPECT_EQ(snowman->currentAnimation() == "action1", c.tap);
    // The sounds of the actions are named by their number alone, so "1" belongs to "action1".
    EXPECT_EQ(w.lastPlayed() == "1", c.tap);
  }
}

TEST(Song1Scene, TapsGoThroughTheTwelveActionsOnlyFromAnIdleAndTheThirteenthPlaysTheFirstAgain) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.buildOne();
  auto snowman = scene->finishedSnowmen.at(0);
  for (int n = 1; n <= 13; ++n) {
    // Counts 1 to 12 and starts over: for n = 12 it gives 12, for n = 13 it gives 1.
    const int expected = (n - 1) % 12 + 1;
    // Taken again in each round, so the tap follows the snowman's bounds as they are after the
    // last action.
    const auto at = w.centreOf(snowman);
    w.h.tap(at.x, at.y);
    EXPECT_EQ(snowman->currentAnimation(), "action" + std::to_string(expected));
    EXPECT_EQ(w.lastPlayed(), std::to_string(expected));
    w.h.advance(100);
    w.h.tap(at.x, at.y);  // while the action plays: nothing
    // The ignored tap must not move the index either, or the next accepted tap would leave out an
    // action.
    EXPECT_EQ(snowman->animIdx, expected);
    EXPECT_EQ(w.lastPlayed(), std::to_string(expected));
    ASSERT_TRUE(w.h.advanceUntil([&] { return isIdle(snowman->currentAnimation()); }, 10000))
        << "back to an idle when action " << expected << " ends";
  }
}

TEST(Song1Scene, WhileTheNextSnowmanIsBuiltTheFinishedOnesIgnoreDragsAndTaps) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.buildOne();
  auto snowman = scene->finishedSnowmen.at(0);
  snowman->rig->group->x -= 250;
  w.startNext();
  const float x = snowman->rig->group->x;
  const auto at = w.centreOf(snowman);
  w.h.drag(at, {at.x + 100, at.y}, 300, 5);
  w.h.tap(at.x, at.y);
  EXPECT_FLOAT_EQ(snowman->rig->group->x, x);
  EXPECT_TRUE(isIdle(snowman->currentAnimation()));
  // 0 means that no action was ever started, which also rules out one that began and ended
  // unnoticed.
  EXPECT_EQ(snowman->animIdx, 0);
}

TEST(Song1Scene, TheBackKeyKeepsTheMenusActionAndTheSceneStays) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.h.pressBack();
  EXPECT_FALSE(scene->isLeaving());
  w.h.advance(600);
  EXPECT_EQ(w.h.currentScene(), "song1Scene");
  EXPECT_TRUE(w.h.runtime().scenes().getScene("menuScene")->view()->findByName("exitHint"))
      << "the menu's action answers";
}

TEST(Song1Scene, ComingBackFromTheMenuStartsWithAnEmptyLandscapeAndANewFirstSnowman) {
  Song1World w;
  auto scene = w.enterAndSettle();
  w.buildOne();
  w.startNext();
  w.dress("hat", 3);
  // Leaves with one finished snowman, a second one in the making and a hat chosen, so that each of
  // these could show up again if it were kept.
  w.h.tap(scene->homeButton);
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "menuScene" && !w.scene(); }, 2000));
  // This pointer would keep the old scene alive while the new one is created, so it is given up
  // before song 1 is entered again.
  scene.reset();
  w.h.advance(1500);
  w.h.tap(w.h.find("sign1"));
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "song1Scene"; }, 3000));
  // The scene becomes current before its slide has ended, so the end of the slide is awaited
  // separately.
  ASSERT_TRUE(w.h.advanceUntil([&] { return !w.h.runtime().scenes().isTransitioning(); }, 1000));
  auto again = w.scene();
  EXPECT_EQ(again->numSnowmen, 0);
  EXPECT_EQ(again->layout->frostyGroup->numChildren(), 0);
  EXPECT_EQ(again->currentSnowman->skins.size(), 1u);
  // One skeleton, for the new first snowman; the two from the earlier visit must be gone from the
  // app's shared list.
  EXPECT_EQ(w.h.context().skeletons.skeletons().size(), 1u);
  EXPECT_EQ(w.picker().selectedCategory(), w.picker().parts.find("eyes"));
  EXPECT_FALSE(w.picker().parts.find("hat")->selectedBodyPartButton);
}

}  // namespace

namespace {

TEST(Song1Scene, LeavingWithEightSnowmenReturnsEverythingToTheMenusCounts) {
  Song1World w;
  // A weak pointer can watch the scene without keeping it alive. The strong ones are local to the
  // function below and end with it, so what is left afterwards would be held by the app.
  std::weak_ptr<app::song1Scene> gone;
  EXPECT_TRUE(app::testing::leavingReturnsTheMenusCounts(w, [&] {
    auto scene = w.scene();
    ASSERT_TRUE(scene);
    gone = scene;
    w.h.advance(2800);
    for (int i = 0; i < 8; ++i) {
      if (i > 0) w.startNext();
      // Dresses 4, 5, 6 and 7 categories in turn, twice over, so that snowmen with and without the
      // parts of the later categories are cleared away.
      w.finishBuilding(4 + i % 4);
      w.h.advance(600);
      // Kept before the finish button is tapped, since finishing empties currentSnowman and the
      // snowman is still needed afterwards.
      auto placed = scene->currentSnowman;
      holdZoom(w, scene->layout->zoomOutButton, 300);
      w.h.tap(scene->layout->finishButton);
      // Spreads the snowmen from -360 to 270 in steps of 90, so that they do not all stand in the
      // same spot.
      placed->rig->group->x += static_cast<float>(i * 90 - 360);
      w.h.advance(1600);
      w.h.tap(w.centreOf(placed).x, w.centreOf(placed).y);  // an action plays with its sound
    }
    w.startNext();
    EXPECT_EQ(scene->numSnowmen, 8);
    // One more than numSnowmen, which counts a snowman only once its done button was pressed; the
    // ninth is still being built.
    EXPECT_EQ(w.h.context().skeletons.skeletons().size(), 9u);
    // Leaving comes in the middle of everything: a ninth snowman rising, idles, snow falling.
  }));
  EXPECT_TRUE(gone.expired()) << "nothing holds the scene";
  EXPECT_EQ(w.h.log().count("UNHANDLED"), 0);
}

}  // namespace
