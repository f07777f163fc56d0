// The menu on the stepped runtime: the timings of a visit, the signs under physics (drag swings,
// tap selects), opening a song or reporting a missing one, the music and the back key.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/app_menu/menuTesting.hpp"

namespace {

using app::menuScene;
using app::testing::AppHarness;
using menu_testing::menuOf;

// The time (ms since launch) at which the menu came on screen.
double menuShownAt(AppHarness& h) {
  // The transition has to be over too, so that a test counting from here starts from a menu that
  // has stopped moving. A timeout is recorded as a failure, but the function still returns,
  // because a fatal assertion cannot be used in a function that returns a value.
  EXPECT_TRUE(h.advanceUntil(
      [&] { return h.currentScene() == "menuScene" && !h.runtime().scenes().isTransitioning(); }));
  return h.runtime().elapsedMs();
}

// Only the first sign is asked, and it stands for all four. The lookup goes by object address, so
// the sign must already have been built.
bool signsTakeTouches(AppHarness& h) {
  return h.runtime().input().hasTouchListener(h.find("sign1").get());
}

// The steps add up from the menu's arrival: 960, 1180, 1220, 1300 and 1620 ms. Each pair of checks
// brackets one event, so changing one advance shifts every later check.
TEST(Menu, FirstVisitTimings) {
  AppHarness h;
  menuShownAt(h);
  auto button = h.find("parentsButton");
  const auto& g = h.context().globals;
  // With its anchor at the right edge and a width of 110, the button's left edge starts at rightX
  // + 112 - 110, which is 2 units off screen.
  EXPECT_FLOAT_EQ(button->x, g.rightX + 112);
  EXPECT_FLOAT_EQ(button->anchorX, 1);
  EXPECT_FLOAT_EQ(button->y, g.safeTopY + 5);
  // Times within a frame of the menu's arrival.
  h.advance(960);
  EXPECT_FLOAT_EQ(button->x, g.rightX + 112);  // waits 1000 ms
  EXPECT_FALSE(signsTakeTouches(h));
  h.advance(220);  // 1180 ms
  EXPECT_LT(button->x, g.rightX + 112);
  EXPECT_FALSE(signsTakeTouches(h));
  h.advance(40);  // 1220 ms: touches are on
  EXPECT_TRUE(signsTakeTouches(h));
  h.advance(80);  // 1300 ms: half the slide, three quarters of the way (outQuad)
  // The slide runs from 1000 to 1600 ms, so 1300 ms is t = 0.5 and outQuad gives 1 - 0.5 * 0.5 =
  // 0.75. A timing error of 16 ms moves the button about 3 units at that point, which the
  // tolerance of 5 absorbs.
  const float from = g.rightX + 112, to = g.safeRightX - 5;
  EXPECT_NEAR(button->x, from + 0.75f * (to - from), 5.0f);  // linear would be 30 units short
  h.advance(320);                                            // 1620 ms: in place
  EXPECT_FLOAT_EQ(button->x, g.safeRightX - 5);
}

TEST(Menu, SignsHangAtTheQuarterPointsOnEveryScreen) {
  // The three sizes have different aspect ratios, yet the expected places are the same content
  // coordinates for each: a sign's home must not depend on the shape of the screen.
  for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}, std::pair{960, 640}}) {
    AppHarness h({.screenWidth = w, .screenHeight = hgt});
    ASSERT_TRUE(h.advanceToMenu());
    const engine::Point home[4] = {{240, 160}, {720, 160}, {240, 480}, {720, 480}};
    auto menu = menuOf(h);
    for (int i = 0; i < 4; ++i) {
      auto& sign = menu->signs().signs[static_cast<size_t>(i)];
      // The supports hang 12 units below the signs' top edges; the signs swing about them.
      EXPECT_FLOAT_EQ(sign.support->x, home[i].x) << w << "x" << hgt << " sign " << i + 1;
      // For the upper row this is 160 - 159 + 12 = 13, for the lower row 480 - 159 + 12 = 333.
      EXPECT_FLOAT_EQ(sign.support->y, home[i].y - 159 + 12) << w << "x" << hgt << " sign " << i + 1;
      ASSERT_TRUE(sign.joint && sign.joint->isLive());
      // The distance from pivot to sign centre is 159 - 12 = 147. It is measured along the line
      // between them and not as a height, because a swinging sign keeps this length while its x
      // and y change.
      EXPECT_NEAR(std::hypot(sign.sprite->x - sign.support->x, sign.sprite->y - sign.support->y), 147, 1);
    }
  }
}

TEST(Menu, EverySignGetsAnImpulseFromTheListAndSwings) {
  AppHarness h;
  std::vector<std::pair<int, int>> draws;
  // The source has to be replaced before the menu appears, since the impulses are drawn on the way
  // there. Returning the upper bound makes the swing the same on every run.
  h.runtime().random().setSource([&](int lo, int hi) {
    draws.emplace_back(lo, hi);
    return hi;  // the last impulse: -1.5
  });
  ASSERT_TRUE(h.advanceToMenu());
  // One draw for each sign; a further draw from this generator before the menu is up would break
  // the count.
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws.front(), std::make_pair(1, 6));
  h.advance(400);
  auto menu = menuOf(h);
  // Only the size of the angle counts, as a swinging sign may be on either side of its pivot at
  // this moment.
  for (auto& sign : menu->signs().signs) EXPECT_GT(std::abs(sign.sprite->rotation), 0.3f);
}

TEST(Menu, AHoldOfAQuarterSecondOrMoreOnlySwingsTheSign) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  auto menu = menuOf(h);
  auto sign = menu->signs().signs[0].sprite;
  const size_t sounds = h.playedSounds().size();
  // The grip is 100 units below the sign's centre, far from the pivot at the top, so that a
  // sideways pull turns the sign clearly. The drag lasts 300 ms, past the 250 ms up to which a
  // touch counts as a tap.
  const engine::Point grip{sign->x + 60, sign->y + 100};
  h.drag(grip, {grip.x + 150, grip.y}, 300, 18);
  EXPECT_FALSE(menu->isChangingScene);
  EXPECT_EQ(h.playedSounds().size(), sounds);
  // Lifting the finger must undo what the touch set up: the count returns to zero and the joint
  // that tied the sign to the finger is gone, or the sign would go on being pulled.
  EXPECT_EQ(menu->signs().signs[0].numTouches, 0);
  EXPECT_TRUE(menu->signs().signs[0].touchJoint.empty());
  EXPECT_GT(std::abs(sign->rotation), 5.0f);  // pulled round its pivot
  // Longer than the 1600 ms between a tap and its song, so a selection made by mistake would have
  // shown itself by now.
  h.advance(2000);
  EXPECT_FALSE(menu->isChangingScene);
  EXPECT_EQ(h.currentScene(), "menuScene");
}

TEST(Menu, ATapOnASignWhoseSceneIsMissingSaysSoAndHangsTheSignsAgain) {
  AppHarness h({.leaveOutScenes = {"song3Scene"}});
  ASSERT_TRUE(h.advanceToMenu());
  auto menu = menuOf(h);
  h.tap(h.find("sign3"));
  ASSERT_TRUE(menu->isChangingScene);
  // This is a copy of the list, so its size stays the count from before the second tap and can be
  // compared with a fresh list further down.
  auto played = h.playedSounds();
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[played.size() - 2], "3.mp3");
  EXPECT_EQ(played.back(), "fall.mp3");
  // The others fall away; sign 3 keeps hanging.
  h.advance(1000);
  auto& signs = menu->signs().signs;
  // Signs 1 and 2 start at y = 160 and sign 4 at 480, hence the different limits. Past 700, sign 4
  // is below the 640 units of content height.
  EXPECT_GT(signs[0].sprite->y, 500);
  EXPECT_GT(signs[1].sprite->y, 500);
  EXPECT_GT(signs[3].sprite->y, 700);
  EXPECT_NEAR(signs[2].sprite->y, 480, 5);
  EXPECT_FLOAT_EQ(menu->loadingText->alpha, 1.0f);
  // Touches meanwhile are ignored.
  h.tap(h.find("sign3"));
  EXPECT_EQ(h.playedSounds().size(), played.size());
  // Together with the 1000 ms above this passes the 1600 ms delay, at which the menu looks for the
  // scene, logs that it is missing and hangs the signs again.
  h.advance(610);
  EXPECT_EQ(h.log().count("no scene \"song3Scene\""), 1);
  EXPECT_EQ(h.currentScene(), "menuScene");
  EXPECT_FALSE(menu->isChangingScene);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(signs[static_cast<size_t>(i)].joint) << i;
  EXPECT_NEAR(signs[0].sprite->y, 160, 5);
  h.advance(400);
  EXPECT_FLOAT_EQ(menu->loadingText->alpha, 0.0f);
  // The menu stays usable: the next tap selects again.
  h.tap(h.find("sign1"));
  EXPECT_TRUE(menu->isChangingScene);
}

TEST(Menu, ATapOpensTheSongAndTheMenuComesBackWithItsSignsHung) {
  AppHarness h;
  auto song = std::make_shared<menu_testing::StandInSong>();
  // The factory hands out the one instance the test holds, so its counters can be read from
  // outside. It is registered before the tap because the scene is looked up when the song opens.
  h.context().registerScene("song2Scene", [song] { return song; });
  ASSERT_TRUE(h.advanceToMenu());
  auto menu = menuOf(h);
  EXPECT_TRUE(h.isChannelPlaying(menuScene::musicChannel));
  h.tap(h.find("sign2"));
  // 1590 and then 20 ms more put the two checks on either side of the 1600 ms delay: the song must
  // not be created while the signs are still falling.
  h.advance(1590);
  EXPECT_EQ(song->creates, 0);
  h.advance(20);
  EXPECT_EQ(song->creates, 1);
  EXPECT_TRUE(h.runtime().scenes().isTransitioning());
  // The song comes in from the right and pushes the menu out to the left.
  h.advance(250);
  // About 260 of the slide's 500 ms have passed, so the song is near the middle of its way. The
  // wide limits leave room for the easing; the next check is the strict one, with both views
  // exactly one screen width apart.
  EXPECT_GT(song->view()->x, 200);
  EXPECT_LT(song->view()->x, 760);
  EXPECT_NEAR(menu->view()->x, song->view()->x - h.context().globals.physicalWidth, 1);
  // The menu music fades out over 800 ms as the menu leaves.
  h.advance(150);
  EXPECT_LT(h.mixer().getVolume(menuScene::musicChannel), 0.7);
  h.advance(120);  // the 500 ms slide is over
  EXPECT_EQ(h.currentScene(), "song2Scene");
  EXPECT_EQ(song->shows, 1);
  EXPECT_FALSE(signsTakeTouches(h));
  // By now some 930 ms have passed since the slide began, more than the 800 ms fade, so the
  // channel must have stopped and not merely gone silent.
  h.advance(400);
  EXPECT_FALSE(h.isChannelPlaying(menuScene::musicChannel));

  h.runtime().scenes().gotoScene("menuScene", {.effect = engine::SceneEffect::slideRight, .time = 500});
  h.advance(520);
  EXPECT_EQ(h.currentScene(), "menuScene");
  EXPECT_TRUE(h.isChannelPlaying(menuScene::musicChannel));
  for (auto& sign : menu->signs().signs) EXPECT_TRUE(sign.joint && sign.joint->isLive());
  EXPECT_NEAR(menu->signs().signs[3].sprite->y, 480, 5);
  // The slide ended about 20 ms before this step, so the two checks fall at roughly 560 and 620 ms
  // after it, around the 600 ms limit.
  h.advance(540);
  EXPECT_FALSE(signsTakeTouches(h));
  h.advance(60);  // later visits: 600 ms after the slide
  EXPECT_TRUE(signsTakeTouches(h));
}

TEST(Menu, MusicLoopsOnChannelElevenFadingInOverFourSeconds) {
  AppHarness h;
  menuShownAt(h);
  EXPECT_TRUE(h.isChannelPlaying(11));
  EXPECT_EQ(h.mixer().reservedChannels(), 0);
  h.advance(1000);
  // A quarter of the four seconds has gone. The limits are loose on purpose: they only tell a
  // running fade from music that starts at full volume or stays silent.
  const double early = h.mixer().getVolume(11);
  EXPECT_GT(early, 0.1);
  EXPECT_LT(early, 0.5);
  h.advance(3100);
  EXPECT_NEAR(h.mixer().getVolume(11), 1.0, 0.01);
}

TEST(Menu, BackOnceShowsTheHintAndTwiceWithinThreeQuartersOfASecondEndsTheApp) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  auto menu = menuOf(h);
  EXPECT_TRUE(h.pressBack());
  ASSERT_NE(menu->exitHint, nullptr);
  EXPECT_FLOAT_EQ(menu->exitHint->alpha, 1.0f);
  EXPECT_EQ(menu->exitHint->text(), "tap back twice to exit");
  h.advance(500);
  EXPECT_NEAR(menu->exitHint->alpha, 0.5f, 0.05f);
  // The second press comes 500 + 300 = 800 ms after the first, past the 750 ms window, so it
  // starts a new window and shows the hint in full again. The third follows 700 ms later, inside
  // that window, and ends the app.
  h.advance(300);  // 800 ms later: a first press again
  EXPECT_TRUE(h.pressBack());
  EXPECT_FALSE(h.services().exitRequested());
  EXPECT_FLOAT_EQ(menu->exitHint->alpha, 1.0f);
  h.advance(700);
  EXPECT_TRUE(h.pressBack());
  EXPECT_TRUE(h.services().exitRequested());
}

TEST(Menu, NabiAndSamsungShowNoParentsButton) {
  for (const std::string platform : {"nabi", "samsung", "google", "amazon", "apple"}) {
    AppHarness h({.platform = platform});
    ASSERT_TRUE(h.advanceToMenu());
    h.advance(600);
    const bool hidden = platform == "nabi" || platform == "samsung";
    EXPECT_EQ(AppHarness::isShown(h.find("parentsButton")), !hidden) << platform;
    // Where it would stand, a long hold reaches nothing on those builds.
    menu_testing::holdParents(h, 2000);
    // The hold of 2000 ms exceeds the 1750 ms the gate needs, so where the button is shown the
    // overlay must be open by now.
    h.advance(500);
    EXPECT_EQ(h.overlayName(), hidden ? "" : "parentsOverlay") << platform;
  }
}

TEST(Menu, DrawingOrderAndSharedAssets) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  auto menu = menuOf(h);
  const auto& children = menu->view()->children();
  std::vector<std::string> names;
  for (const auto& child : children)
    if (child->name != "support1" && child->name != "support2" && child->name != "support3" &&
        child->name != "support4")
      names.push_back(child->name);
  // Children are listed from back to front: sign 1 lies over sign 4, and the loading text covers
  // everything. The supports are left out above because their place in the order does not matter
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"menuBackground", "sign4", "sign3", "sign2", "sign1",
                                             "parentsButton", "menuLoadingText"}));
  const auto& state = h.context().state;
  EXPECT_TRUE(state.buttonPressSound && state.buttonReleaseSound && state.sceneSound && state.dingSound);
  EXPECT_TRUE(state.dingSound.isStream());
  ASSERT_EQ(state.santaSounds.size(), 9u);
  for (const auto& voice : state.santaSounds) EXPECT_TRUE(voice.valid());
  EXPECT_NE(state.parentSheet.sheet(), nullptr);
  EXPECT_NE(h.context().globals.menuSheet.sheet(), nullptr);
  EXPECT_EQ(state.hold3Seconds->parent(), h.runtime().topGroup());
}

}  // namespace

namespace {

TEST(MenuWithSongs, EveryBuiltSongOpensFromItsSignAndItsHomeButtonBringsTheMenuBack) {
  for (int index = 0; index < 4; ++index) {
    const std::string name = app::menuScene::songSceneName(index);
    // A new harness for each song keeps one song's channels, scenes and timers from reaching the
    // next.
    AppHarness h;
    if (!h.context().hasScene(name)) continue;  // not part of this build yet
    SCOPED_TRACE(name);
    ASSERT_TRUE(h.advanceToMenu());
    h.tap(h.find("sign" + std::to_string(index + 1)));
    ASSERT_TRUE(h.advanceUntil([&] {
      return h.currentScene() == name && !h.runtime().scenes().isTransitioning();
    })) << name;
    h.advance(2000);
    auto home = h.find("homeButton");
    ASSERT_NE(home, nullptr) << name;
    h.tap(home);
    ASSERT_TRUE(h.advanceUntil([&] {
      return h.currentScene() == "menuScene" && !h.runtime().scenes().isTransitioning();
    })) << name;
    // Touches return 600 ms after a later visit's slide, so the check for them below needs this
    // wait.
    h.advance(700);
    EXPECT_EQ(h.runtime().scenes().getScene(name), nullptr) << name << " is removed once hidden";
    EXPECT_TRUE(h.isChannelPlaying(menuScene::musicChannel));
    EXPECT_EQ(h.mixer().reservedChannels(), 0);
    for (auto& sign : menuOf(h)->signs().signs) EXPECT_TRUE(sign.joint && sign.joint->isLive()) << name;
    EXPECT_TRUE(signsTakeTouches(h)) << name;
  }
}

}  // namespace

namespace {

// The texts of the loading screen and the menu: words, font, size, colour and place.
struct TextCase {
  // The name does two jobs: it becomes the test's suffix and it selects in the test body how the
  // text is reached.
  const char* name;
  std::string words, font;
  float size;
  engine::Color colour;
  bool embossed;
  float dy;  // below halfH
};

class MenuTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(MenuTexts, ReadAndSitWhereTheyShould) {
  const TextCase& c = GetParam();
  AppHarness h;
  engine::text::TextPtr text;
  // The loading text has to be read straight after launch, before the harness moves on to the
  // menu. The exit hint needs a press of the back key first.
  if (std::string(c.name) == "loading_scene") {
    ASSERT_EQ(h.currentScene(), "loadingScene");
    text = h.find<engine::text::Text>("loadingText");
  } else {
    ASSERT_TRUE(h.advanceToMenu());
    if (std::string(c.name) == "exit_hint") h.pressBack();
    text = h.find<engine::text::Text>(std::string(c.name) == "exit_hint" ? "exitHint" : "menuLoadingText");
  }
  ASSERT_NE(text, nullptr);
  const auto& g = h.context().globals;
  EXPECT_EQ(text->text(), c.words);
  EXPECT_EQ(text->style().font, c.font);
  EXPECT_FLOAT_EQ(text->style().size, c.size);
  EXPECT_NEAR(text->style().colour.r, c.colour.r, 1e-3);
  EXPECT_NEAR(text->style().colour.g, c.colour.g, 1e-3);
  EXPECT_NEAR(text->style().colour.b, c.colour.b, 1e-3);
  EXPECT_EQ(text->style().embossed, c.embossed);
  // The centre is worked out from the object and not read from x and y, so the check holds
  // whatever the text's anchor is.
  auto centre = AppHarness::centreOf(text);
  EXPECT_NEAR(centre.x, g.halfW, 0.5f);
  EXPECT_NEAR(centre.y, g.halfH + c.dy, 0.5f);
}

const engine::Color kLoadingRed{214 / 255.0f, 13 / 255.0f, 36 / 255.0f, 1};

INSTANTIATE_TEST_SUITE_P(
    Texts, MenuTexts,
    ::testing::Values(TextCase{"loading_scene", "loading...", std::string(engine::text::kCartoonFont), 44,
                               kLoadingRed, true, 0},
                      TextCase{"menu_loading", "loading...", std::string(engine::text::kCartoonFont), 44,
                               kLoadingRed, true, 30},
                      TextCase{"exit_hint",
                               "tap back twice to exit",
                               std::string(engine::text::kSystemFont),
                               24,
                               {0, 0, 0, 1},
                               false,
                               25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, TheParentsButtonIsARoundedRedButtonWithAnEmbossedLabel) {
  AppHarness h;
  ASSERT_TRUE(h.advanceToMenu());
  // The button must have finished its slide before its centre is taken, or the touch would land
  // where it no longer is.
  h.advance(700);
  auto button = h.find<engine::widgets::Button>("parentsButton");
  ASSERT_NE(button, nullptr);
  EXPECT_NEAR(button->width(), 110, 0.01f);
  EXPECT_NEAR(button->height(), 38.5f, 0.01f);
  ASSERT_NE(button->label(), nullptr);
  const auto& style = button->label()->style();
  EXPECT_EQ(button->label()->text(), "Parents");
  EXPECT_EQ(style.font, engine::text::kCartoonFont);
  EXPECT_FLOAT_EQ(style.size, 28.6f);
  EXPECT_TRUE(style.embossed);
  // Green tells the two colours apart: white has it at 1, red at 0.
  EXPECT_EQ(style.colour.g, 1.0f);  // white at rest
  auto p = AppHarness::centreOf(button);
  h.touchDown(p.x, p.y);
  EXPECT_TRUE(button->isShowingOver());
  EXPECT_EQ(button->label()->style().colour.g, 0.0f);  // red while pressed
  h.touchUp(p.x, p.y);
}

}  // namespace
