// Song 3's scene in the whole app: layout and insets, tabs, the item box and its arrows, inside
// and outside, the words on the stage, the glide at show, and touches only between show and hide.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "app/snow/snowClass.hpp"
#include "app/song3/song3Layout.hpp"
#include "app/testing/controlSpacing.hpp"
#include "engine/gfx/sheet.hpp"
#include "tests/app_song3/song3Fixture.hpp"

namespace {

using namespace app::song3;
using song3_testing::Song3World;

// The content area is 960 by 640, so at a height of 640 the extra pixels of a wider screen fall
// half on each side: 1136 gives (1136 - 960) / 2 = 88, which puts the left edge at -88 and the
// right edge at 1048. The expected columns are in these content units and may therefore be
// negative.
struct InsetCase {
  const char* name;
  int screenWidth;  // pixels, 640 high: one pixel per content unit
  float physicalWidth, sideInset, xLeft, xRight;
};

class Song3Insets : public ::testing::TestWithParam<InsetCase> {};

// The scene lays itself out for the screen width of the case, and the test compares the globals,
// the inset derived from them and the two columns, in that order. A failure in the first of these
// explains the ones after it.
TEST_P(Song3Insets, SideControlsStandInByTheInsetAndClearTheCornerButtons) {
  const auto& c = GetParam();
  Song3World w({.screenWidth = c.screenWidth});
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  const auto& g = w.h.context().globals;
  EXPECT_NEAR(g.physicalWidth, c.physicalWidth, 0.01);
  // Exactly1137 is the narrowest case with an inset. There the specified left column is -88.5 + 80
  // + 88.5 = 80, and the tab's edge at 30 is already 54.5 from the home button's at -24.5, so no
  // step inwards is needed. At 1136 the inset is 0 and the column has to move to -88 + 154 = 66.
  EXPECT_NEAR(sideInset(g.physicalWidth), c.sideInset, 0.01);
  const auto& layout = *scene->layout;
  EXPECT_NEAR(layout.xLeft, c.xLeft, 0.01);
  EXPECT_NEAR(layout.xRight, c.xRight, 0.01);
  // The top tab as high as on the content area, the others evenly below it, at most 120 apart
  // (nearer together where the words at the bottom need the room).
  const float spacing = layout.categoryTabs[1].imgBoxWhite->y - layout.categoryTabs[0].imgBoxWhite->y;
  // The spacing is measured from the first two tabs and then used to predict the other three, so
  // the test holds for whichever spacing the layout settles on. At the full 120 the fifth tab
  // stands at 80 + 4 * 120 = 560.
  EXPECT_FLOAT_EQ(layout.categoryTabs[0].imgBoxWhite->y, 80);
  EXPECT_LE(spacing, 120.01f);
  EXPECT_GT(spacing, 100) << "the tabs do not crowd";
  for (int i = 1; i <= 5; ++i) {
    const auto& tab = layout.categoryTabs[static_cast<size_t>(i - 1)];
    EXPECT_FLOAT_EQ(tab.imgBoxWhite->x, layout.xLeft);
    EXPECT_NEAR(tab.imgBoxWhite->y, 80 + (i - 1) * spacing, 0.01);
  }
  // Box and up arrow share the right column, so a step inwards forced by the play/stop button has
  // to move them together.
  EXPECT_FLOAT_EQ(layout.itemBox->x, layout.xRight);
  EXPECT_FLOAT_EQ(layout.upArrow->x, layout.xRight);
}

// The specified columns are safeLeftX + 80 + inset and safeRightX − 80 − inset; where that puts
// the top tab level with the home button or the up arrow level with the play/stop button, the
// column steps in until 40 lie between them (home 64 wide, tab 100, arrow 60, play 75).
INSTANTIATE_TEST_SUITE_P(Song3, Song3Insets,
                         ::testing::Values(InsetCase{"ContentWide", 960, 960, 0, 64 + 40 + 50, 960 - 145},
                                           InsetCase{"Wide1136", 1136, 1136, 0, -88 + 154, 1048 - 145},
                                           InsetCase{"Exactly1137", 1137, 1137, 88.5f, 80, 880},
                                           InsetCase{"Wider1437", 1437, 1437, 100, -238.5f + 180,
                                                     1198.5f - 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// On phones and tablets of every common shape the words at the bottom cover no control, no two
// controls meet, and the up arrow and the top tab keep a finger's room from stop and home, which a
// toddler aiming for them would hit otherwise.
TEST(Song3Scene, NoControlMeetsTheWordsOrAnotherControlOnAnyScreenShape) {
  // The same 40 that the layout keeps when it steps a column in, here measured between the real
  // bounds of the controls.
  constexpr float fingerRoom = 40;
  for (const auto& screen : app::testing::commonScreens) {
    SCOPED_TRACE(screen.name);
    Song3World w({.screenWidth = screen.width, .screenHeight = screen.height});
    auto scene = w.enter();
    ASSERT_TRUE(scene);
    const auto& l = *scene->layout;
    const auto home = scene->homeButton->contentBounds(), stop = scene->playStopButtons.stop->contentBounds(),
               up = l.upArrow->contentBounds(), topTab = l.categoryTabs[0].imgBoxWhite->contentBounds();
    // Because the two bounds are equal, only stop goes into the list below; with both in it, the
    // pair would count as two controls that meet. The inside button is left out for the same
    // reason, as it stands where the outside button does.
    EXPECT_EQ(stop, scene->playStopButtons.play->contentBounds()) << "play and stop share one place";
    std::vector<app::testing::controlArea> controls{{"home", home},
                                                    {"stop", stop},
                                                    {"up arrow", up},
                                                    {"down arrow", l.downArrow->contentBounds()},
                                                    {"item box", app::testing::viewArea(*l.itemBox)},
                                                    {"outside", l.outsideButton->contentBounds()}};
    for (size_t i = 0; i < l.categoryTabs.size(); ++i)
      controls.push_back({"tab " + std::to_string(i + 1), l.categoryTabs[i].imgBoxWhite->contentBounds()});
    // The words area comes from the live lyrics object of this world, so the check has to run
    // while the song is on screen.
    app::testing::expectControlsClear(controls, app::testing::wordsArea(w.h.context().lyrics), w.h.context().globals);
    EXPECT_GE(app::testing::apart(up, stop), fingerRoom);
    EXPECT_GE(app::testing::apart(topTab, home), fingerRoom);
    EXPECT_GE(l.itemBox->height(), 400) << "the box still shows a few items";
  }
}

// Draw order is child order: a later child covers an earlier one. The rear snow therefore falls
// behind the tree, the front snow in front of tree and decorations, and the controls stay above
// both.
TEST(Song3Scene, BuildsItsLayersBackToFrontAndPutsTheWordsOnTheStage) {
  Song3World w;
  auto scene = w.enter();
  const auto& view = scene->view();
  const auto& l = *scene->layout;
  std::vector<engine::DisplayObjectPtr> order{l.skyRect,      l.backdrop, l.grpSnowRear,  l.treeImage,
                                              l.grpLight,     l.grpWrap,  l.grpOrnaments, l.grpGift,
                                              l.grpSnowFront, l.uiGroup};
  // Comparing neighbours is enough to prove the whole order, since each layer lies behind the
  // next. Other children may stand between them without failing the test.
  for (size_t i = 0; i + 1 < order.size(); ++i)
    EXPECT_LT(view->indexOf(order[i].get()), view->indexOf(order[i + 1].get())) << i;
  EXPECT_FLOAT_EQ(l.skyRect->width(), 1140);
  EXPECT_FLOAT_EQ(l.treeImage->width(), 530.88f);
  EXPECT_FLOAT_EQ(l.treeImage->y, 340);
  EXPECT_EQ(l.itemBox->parent(), l.uiGroup);
  EXPECT_EQ(scene->homeButton->parent(), l.uiGroup);
  // Child indices count from 0, so numChildren() - 3 is the third from last. Anything added to
  // uiGroup after these three buttons would cover them and break this.
  EXPECT_EQ(l.uiGroup->indexOf(scene->homeButton.get()), l.uiGroup->numChildren() - 3)
      << "home, play and stop come last, over everything";

  const auto& words = w.h.context().lyrics.musicText;
  ASSERT_TRUE(words);
  // The slide moves the scene's view, and whatever hangs below it moves too. The words hang on the
  // stage instead, which is what lets them stand still during the slide.
  EXPECT_FALSE(words->isInTree(view.get())) << "the words stand outside the scene";
  EXPECT_TRUE(words->isInTree(w.h.runtime().stage().get()));
  EXPECT_FLOAT_EQ(words->y, w.h.context().globals.bottomY);
}

// enter() returns only after the slide, so this test taps the sign itself and stops on the way.
// The scene is already the current one when its slide begins, and 250 ms later it is half way
// through the 500 ms.
TEST(Song3Scene, TheWordsStayInPlaceWhileTheSceneSlidesAndFollowTheSongsTimeline) {
  Song3World w;
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.tap(w.h.find("sign3"));
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "song3Scene"; }, 2000));
  w.h.advance(250);
  auto scene = w.scene();
  ASSERT_TRUE(w.h.runtime().scenes().isTransitioning());
  EXPECT_GT(scene->view()->x, 100.0f) << "half way in from the right";
  const auto& words = w.h.context().lyrics.musicText;
  // The position is read in content coordinates, so a shift of any parent would show up here. The
  // view is more than 100 to the right at this moment while the words are already in the middle.
  EXPECT_FLOAT_EQ(words->localToContent(0, 0).x, w.h.context().globals.halfW);

  ASSERT_TRUE(w.h.advanceUntil([&] { return !w.h.runtime().scenes().isTransitioning(); }, 1000));
  const auto& lyrics = app::songdata::song3Lyrics;
  ASSERT_EQ(lyrics.size(), 39u);
  // The times are durations in milliseconds, not start times, so their sum is the length of the
  // whole timeline: 170750 ms, or 2 minutes 50.75 seconds. Changing one line's time shifts each
  // line after it.
  EXPECT_EQ(std::accumulate(lyrics.begin(), lyrics.end(), 0, [](int t, const auto& l) { return t + l.time; }),
            170750);
  EXPECT_EQ(w.h.context().lyrics.lyricsList.size(), 39u);
  // The first entry shows as a single blank. The second follows 3600 ms on, and the extra 20 ms
  // let a frame run in which the text is changed.
  EXPECT_EQ(words->text(), " ");
  w.h.advance(3600 + 20);
  EXPECT_EQ(words->text(), app::upperCaseLine(lyrics[1].text));
}

// The box starts 2000 down and returns to 0 in 2500 ms. At an even speed 20 ms would cover 2000 *
// 20 / 2500 = 16, which is why the first check allows 30.
TEST(Song3Scene, TheBoxGlidesDownWhileSlidingInAndBackToTheTopOnceOnScreen) {
  Song3World w;
  auto scene = w.enter();
  // The frame that brought the scene on screen has already glided one frame of 2500 ms back.
  EXPECT_NEAR(scene->itemBox->position(), -2000, 30) << "far down the ornaments at show";
  w.h.advance(1250);
  // Only the range is checked half way, not the value -1000, so the test doesn't depend on the
  // easing curve. The second step brings the total to 2550 ms, just past the end of the glide.
  const float halfWay = scene->itemBox->position();
  EXPECT_GT(halfWay, -2000);
  EXPECT_LT(halfWay, 0);
  w.h.advance(1300);
  EXPECT_NEAR(scene->itemBox->position(), 0, 0.01);
  EXPECT_EQ(scene->currentCategory, 1);
  EXPECT_EQ(scene->itemBox->boxItems().size(), 34u);
}

// One tab's expected contents. Slot k stands at firstY + k * spacing, and firstY is half a
// spacing, so the first item has half a step above it: in tab 2, slot 4 stands at 65 + 4 * 130 =
// 585.
struct BoxCase {
  int category;
  std::vector<int> idx;   // frame numbers in slot order
  std::vector<int> tint;  // tint number per slot (0 = none)
  float spacing, firstY;
};

// In tab 2 the four plain items come first, then frame 1 in four tints and frame 2 in four tints.
// In tab 3 the tinted copies directly follow their plain item: frame 3 plain and tinted in slots 3
// to 7, frame 4 in slots 8 to 12 counted from 1 more than the index.
TEST(Song3Scene, EachTabFillsTheBoxWithItsItemsAndTintedCopiesInOrder) {
  Song3World w;
  auto scene = w.enterAndSettle();
  // Gives 1 to n, because the sprites' frames are numbered from 1 while the slots count from 0.
  auto seq = [](int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
  };
  const std::vector<BoxCase> cases{
      {1, seq(34), std::vector<int>(34, 0), 100, 50},
      {2, {1, 2, 3, 4, 1, 1, 1, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 2, 3, 4, 1, 2, 3, 4}, 130, 65},
      {3, {1, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4}, {0, 0, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4}, 130, 65},
      {4, seq(10), std::vector<int>(10, 0), 100, 50},
      {5, seq(9), std::vector<int>(9, 0), 120, 60},
  };
  // One world serves all five tabs, so each pass also shows that the items of the tab before are
  // gone. The first pass taps the tab that is already chosen.
  for (const auto& c : cases) {
    w.chooseTab(c.category);
    EXPECT_EQ(scene->currentCategory, c.category);
    const auto& items = scene->itemBox->boxItems();
    ASSERT_EQ(items.size(), c.idx.size()) << "category " << c.category;
    for (size_t k = 0; k < items.size(); ++k) {
      EXPECT_EQ(items[k].slot.idx, c.idx[k]) << c.category << " slot " << k;
      EXPECT_EQ(items[k].sprite->frame(), c.idx[k]);
      EXPECT_FLOAT_EQ(items[k].sprite->y, c.firstY + static_cast<float>(k) * c.spacing);
      EXPECT_FLOAT_EQ(items[k].sprite->x, 55);
      EXPECT_FLOAT_EQ(items[k].sprite->xScale, categoryNumber(c.category).scaleVal);
      if (c.tint[k] == 0) {
        EXPECT_FALSE(items[k].slot.fillColors);
      } else {
        // The colour is optional, so its presence is asserted before it is read. Tint numbers
        // count from 1 and tintColours from 0, hence the - 1. The slot and the sprite are both
        // compared: one holds the colour as data, the other shows it.
        ASSERT_TRUE(items[k].slot.fillColors);
        EXPECT_EQ(*items[k].slot.fillColors, tintColours[static_cast<size_t>(c.tint[k] - 1)]);
        EXPECT_EQ(items[k].sprite->fillColor(), tintColours[static_cast<size_t>(c.tint[k] - 1)]);
      }
    }
    // A tab shows its chosen state by swapping two pictures in the same place: white for the
    // chosen one, black for the others. The hidden picture keeps an alpha of 0.01 rather than 0.
    for (const auto& tab : scene->layout->categoryTabs) {
      EXPECT_FLOAT_EQ(tab.imgBoxWhite->alpha, tab.idx == c.category ? 1.0f : 0.01f);
      EXPECT_FLOAT_EQ(tab.imgBoxBlack->alpha, tab.idx == c.category ? 0.01f : 1.0f);
    }
  }
}

// The box is first moved away from its top, because otherwise the return to 0 would prove nothing.
// The 500 ms outlast the arrow's glide of 400 ms, so the box is at rest when the tab is tapped.
TEST(Song3Scene, TheChosenTabAgainRefillsTheBoxAtItsTopWithASound) {
  Song3World w;
  auto scene = w.enterAndSettle();
  w.h.tap(scene->layout->downArrow);
  w.h.advance(500);
  ASSERT_LT(scene->itemBox->position(), -100);
  const auto before = scene->itemBox->boxItems().front().sprite;
  // This channel is free before the tap, so if it plays afterwards, the tap started the sound. The
  // arrow's own click cannot be mistaken for it.
  const int busyBefore = w.h.context().mixer.findFreeChannel();
  w.chooseTab(1);
  EXPECT_NE(scene->itemBox->boxItems().front().sprite, before) << "refilled";
  // No time passes between the tap and this check, so the box has to jump to its top rather than
  // glide there.
  EXPECT_FLOAT_EQ(scene->itemBox->position(), 0);
  EXPECT_TRUE(w.h.isChannelPlaying(busyBefore)) << "select3 plays";
}

// One press of an arrow. Positions run downwards into the negative: 0 is the top of the list, and
// -400 shows what stands 400 further down.
struct ArrowCase {
  const char* name;
  float from;
  bool up;
  float to;  // NAN: the end position
};

// An up step adds 400 and stops at 70, a down step subtracts 400 and stops at the end. From -300
// up would be 100 and becomes 70; from end + 300 down would be end - 100 and becomes end.
TEST(Song3Scene, ArrowsStepFourHundredLeaveSeventyAboveTheTopAndNeverPassTheEnd) {
  Song3World w;
  auto scene = w.enterAndSettle();
  // The end depends on the height of the box, which varies with the screen. At the greatest
  // height, 510, it would be -3457.5 + 510 = -2947.5; a lower box has to scroll further.
  const float end = scene->itemBox->endPosition();
  // 34 ornaments: the last stands at 3350 and reaches 37.5 below; 70 of margin; the box's height.
  EXPECT_NEAR(end, -(3350 + 37.5f + 70) + scene->layout->itemBox->height(), 0.01);
  const std::vector<ArrowCase> cases{{"UpAtTheTop", 0, true, 70},
                                     {"UpNearTheTop", -300, true, 70},
                                     {"UpFurtherDown", -1000, true, -600},
                                     {"DownFromTheTop", 0, false, -400},
                                     {"DownNearTheEnd", end + 300, false, end},
                                     {"DownAtTheEnd", end, false, end}};
  for (const auto& c : cases) {
    // A duration of 0 puts the box at the start position at once, so the cases don't depend on
    // where the one before ended.
    scene->itemBox->scrollTo(c.from, 0);
    w.h.tap(c.up ? scene->layout->upArrow : scene->layout->downArrow);
    w.h.advance(200);
    // Read 200 ms into the glide of 400 ms; the next 250 ms bring the total to 450, past its end.
    // Where start and target are the same nothing moves, so that case is left out of the check for
    // gliding.
    const float mid = scene->itemBox->position();
    w.h.advance(250);
    EXPECT_NEAR(scene->itemBox->position(), c.to, 0.01) << c.name;
    if (c.from != c.to) {
      EXPECT_NE(mid, c.to) << c.name << ": glides over 400 ms";
    }
  }
}

// Follows one visit from inside to outside, back inside, outside again and home. The ornament is
// placed first, so that it has to outlast both changes of scenery.
TEST(Song3Scene, OutsideSnowsBehindAndInFrontAndInsideStopsItAtOnceKeepingTheDecorations) {
  Song3World w;
  auto scene = w.enterAndSettle();
  const auto& l = *scene->layout;
  scene->decorations->newOrnament(5, 480, 300)->place();
  // The snow object may not exist before the first visit outside, so the pointer is tested before
  // it is asked.
  EXPECT_FALSE(w.h.context().snow && w.h.context().snow->isSnowing()) << "no snow inside";

  w.h.tap(l.outsideButton);
  EXPECT_TRUE(l.isOutside());
  EXPECT_FLOAT_EQ(l.outsideButton->alpha, 0);
  EXPECT_FLOAT_EQ(l.insideButton->alpha, 1);
  // std::get throws if the rectangle is filled with anything but a picture, so this also checks
  // the kind of fill.
  auto picture = [](const engine::RectPtr& r) {
    return std::get<engine::PictureFill>(r->fill()).texture->path();
  };
  EXPECT_EQ(picture(l.backdrop), "song3/images/bg-outside.png");
  EXPECT_EQ(picture(l.treeImage), "song3/images/tree-outside.png");
  ASSERT_TRUE(w.h.context().snow);
  EXPECT_EQ(w.h.context().snow->flakeOdds(), 11);
  EXPECT_DOUBLE_EQ(w.h.context().snow->intervalMs(), 200);
  w.h.advance(3000);
  // At one flake per 200 ms, 3000 ms make 15. They are counted over both groups together, because
  // how they divide between front and rear is not fixed; each group just needs some.
  EXPECT_EQ(l.grpSnowFront->numChildren() + l.grpSnowRear->numChildren(), 15);
  EXPECT_GT(l.grpSnowFront->numChildren(), 0);
  EXPECT_GT(l.grpSnowRear->numChildren(), 0);

  w.h.tap(l.insideButton);
  EXPECT_FALSE(l.isOutside());
  EXPECT_EQ(picture(l.backdrop), "song3/images/bg-inside.jpg");
  // Checked before any time passes, so the flakes have to be removed by the tap itself. The 1000
  // ms after it would bring five more if the timer were still running.
  EXPECT_EQ(l.grpSnowFront->numChildren() + l.grpSnowRear->numChildren(), 0) << "all snow gone at once";
  w.h.advance(1000);
  EXPECT_EQ(l.grpSnowFront->numChildren() + l.grpSnowRear->numChildren(), 0);
  EXPECT_EQ(l.grpOrnaments->numChildren(), 1) << "the ornament stays";

  w.h.tap(l.outsideButton);
  w.h.advance(1000);
  w.h.tap(scene->homeButton);
  // Snow has fallen for another 1000 ms before the home tap, so there is something to clear. The
  // check comes right after the tap, while the scene still has to slide away.
  EXPECT_EQ(l.grpSnowFront->numChildren() + l.grpSnowRear->numChildren(), 0) << "leaving cleans up the snow";
  EXPECT_FALSE(w.h.context().snow->isSnowing());
}

// The same taps are tried during the slide in, on screen and after the home tap. That the tab
// works in the middle part shows that the refusals before and after come from the state of the
// scene and not from a tap that hits nothing.
TEST(Song3Scene, ControlsTakeTouchesOnlyBetweenShowAndHide) {
  Song3World w;
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.tap(w.h.find("sign3"));
  ASSERT_TRUE(w.h.advanceUntil([&] { return w.h.currentScene() == "song3Scene"; }, 2000));
  w.h.advance(300);
  auto scene = w.scene();
  ASSERT_TRUE(w.h.runtime().scenes().isTransitioning());
  w.chooseTab(2);
  w.h.tap(scene->layout->outsideButton);
  EXPECT_EQ(scene->currentCategory, 1) << "the tabs sleep during the slide-in";
  EXPECT_FALSE(scene->layout->isOutside());

  ASSERT_TRUE(w.h.advanceUntil([&] { return !w.h.runtime().scenes().isTransitioning(); }, 1000));
  w.chooseTab(2);
  EXPECT_EQ(scene->currentCategory, 2);

  w.h.tap(scene->homeButton);
  w.chooseTab(4);
  w.h.tap(scene->layout->outsideButton);
  // The tap on tab 4 had no effect, so the category is still the 2 chosen on screen. The test
  // holds its own pointer to the scene and can read it while the scene is leaving.
  EXPECT_EQ(scene->currentCategory, 2) << "and again once leaving has begun";
  EXPECT_FALSE(scene->layout->isOutside());
}

}  // namespace

namespace {

using namespace app::song3;
using song3_testing::Song3World;

// The background is 1140 wide, or as wide as the screen where that is wider: 1136 gives 1140, 1437
// gives 1437.
struct PlaceCase {
  const char* name;
  int screenWidth;
  engine::SafeInsets insets;
  float backgroundWidth;
};

class Song3Places : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Song3Places, BackgroundsTabsBoxArrowsAndSceneButtonsStandWhereTheyBelong) {
  const auto& c = GetParam();
  Song3World w({.screenWidth = c.screenWidth, .insets = c.insets});
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  const auto& g = w.h.context().globals;
  const auto& l = *scene->layout;
  const auto& ui = *scene->layout->uiGroup;
  // Looks a frame up by name in the sheet's descriptor, so the test survives a repacked sheet with
  // other numbers. An unknown name gives -1, which then fails the comparison with the frame shown.
  auto frameOf = [](const char* sheet, const char* name) {
    auto number = engine::loadSheetDescriptor(std::string("song3/images/") + sheet + ".json")->getFrameIndex(name);
    return number.value_or(-1);
  };
  auto uiFrame = [&](const char* name) { return frameOf("ui", name); };

  for (const auto& rect : {l.skyRect, l.backdrop}) {
    EXPECT_FLOAT_EQ(rect->width(), c.backgroundWidth);
    EXPECT_FLOAT_EQ(rect->height(), 720);
    EXPECT_FLOAT_EQ(rect->x, g.halfW);
    EXPECT_FLOAT_EQ(rect->y, g.halfH);
  }
  const auto& sky = std::get<engine::GradientFill>(l.skyRect->fill());
  EXPECT_EQ(sky.from, engine::Color::from255(102, 211, 227)) << "at the top";
  EXPECT_EQ(sky.to, engine::Color::from255(235, 249, 251));
  EXPECT_EQ(sky.direction, engine::GradientDirection::down);
  EXPECT_FLOAT_EQ(l.treeImage->height(), 573.44f);
  EXPECT_FLOAT_EQ(l.treeImage->x, g.halfW);

  // In the order of the categories 1 to 5, so the array index plus 1 is the tab's idx.
  const char* icons[] = {"icon-ornaments", "icon-lights", "icon-treewrap", "icon-treetop", "icon-gifts"};
  for (size_t i = 0; i < 5; ++i) {
    const auto& tab = l.categoryTabs[i];
    EXPECT_EQ(tab.idx, static_cast<int>(i) + 1);
    EXPECT_EQ(tab.imgBoxWhite->name, "tree");
    EXPECT_EQ(tab.imgBoxWhite->frame(), uiFrame("icon-box-white"));
    EXPECT_EQ(tab.imgBoxBlack->frame(), uiFrame("icon-box-black"));
    EXPECT_EQ(tab.icon->frame(), uiFrame(icons[i])) << "tab " << i + 1;
    EXPECT_LT(ui.indexOf(tab.imgBoxWhite.get()), ui.indexOf(tab.imgBoxBlack.get())) << "white at the back";
    EXPECT_LT(ui.indexOf(tab.imgBoxBlack.get()), ui.indexOf(tab.icon.get())) << "the icon in front";
    for (const auto& part : {tab.imgBoxWhite, tab.imgBoxBlack, tab.icon}) {
      EXPECT_FLOAT_EQ(part->xScale, 0.5f);
      EXPECT_FLOAT_EQ(part->x, l.xLeft);
    }
  }

  EXPECT_EQ(l.boxFrame->frame(), uiFrame("box-scroll"));
  EXPECT_FLOAT_EQ(l.boxFrame->xScale, 0.5f);
  EXPECT_FLOAT_EQ(l.boxFrame->x, l.xRight);
  EXPECT_FLOAT_EQ(l.itemBox->y, l.boxFrame->y);
  EXPECT_FLOAT_EQ(l.itemBox->width(), 110);
  EXPECT_LE(l.itemBox->height(), 510) << "510 at most, shorter where the words need the room";
  // The picture is drawn at half size, so its vertical scale is 0.5 at a box height of 510 and
  // shrinks in proportion: a height of 459 is 0.9 of that and needs 0.45. The horizontal scale
  // stays at 0.5.
  EXPECT_NEAR(l.boxFrame->yScale / 0.5f, l.itemBox->height() / 510, 1e-4) << "the frame shrinks with the box";
  // y grows downwards, so yMax is the arrow's lower edge and yMin the frame's upper one. The
  // arrows follow the frame, and a shorter box brings them closer together.
  EXPECT_NEAR(l.upArrow->contentBounds().yMax, l.boxFrame->contentBounds().yMin, 0.01) << "on the frame's top";
  EXPECT_NEAR(l.downArrow->contentBounds().yMin, l.boxFrame->contentBounds().yMax, 0.01) << "under its bottom";
  for (const auto& arrow : {l.upArrow, l.downArrow}) {
    EXPECT_FLOAT_EQ(arrow->x, l.xRight);
    EXPECT_FLOAT_EQ(arrow->xScale, 0.5f);
  }

  // The two buttons share one place and differ in name, frame and alpha. The song begins inside,
  // so the way outside is the visible one.
  struct SceneButton {
    engine::RectPtr rect;
    const char *name, *frame;
    float alpha;
  };
  for (const auto& b : {SceneButton{l.outsideButton, "sceneOutside", "scene-outside-button", 1},
                        SceneButton{l.insideButton, "sceneInside", "scene-inside-button", 0}}) {
    EXPECT_EQ(b.rect->name, b.name);
    EXPECT_FLOAT_EQ(b.rect->width(), 86);
    EXPECT_FLOAT_EQ(b.rect->height(), 86);
    EXPECT_FLOAT_EQ(b.rect->x, g.halfW - 200);
    // The second case has a top inset of 24, which shows that the buttons hang from the safe edge
    // and not from the edge of the screen.
    EXPECT_FLOAT_EQ(b.rect->y, g.safeTopY + 80) << "below the safe top edge";
    const auto& fill = std::get<engine::FrameFill>(b.rect->fill());
    EXPECT_EQ(fill.frame, frameOf("scenebuttons", b.frame));
    ASSERT_TRUE(fill.sheet && fill.sheet->texture());
    EXPECT_EQ(fill.sheet->texture()->path(), "song3/images/scenebuttons.png") << "full size, on a sheet of their own";
    EXPECT_FLOAT_EQ(b.rect->alpha, b.alpha);
  }
}

INSTANTIATE_TEST_SUITE_P(Song3, Song3Places,
                         ::testing::Values(PlaceCase{"Wide1136", 1136, {}, 1140},
                                           PlaceCase{"WiderThanTheBackground", 1437, {.top = 24}, 1437}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EffectCase {
  const char* name;
  const char* file;  // the one effect loaded: any other key plays nothing
  std::function<void(Song3World&)> act;
};

TEST(Song3Scene, EachControlPlaysItsOwnEffect) {
  const std::vector<EffectCase> cases{
      {"ATab", "select3.mp3", [](Song3World& w) { w.chooseTab(3); }},
      {"GoingOutside", "select2.mp3", [](Song3World& w) { w.h.tap(w.scene()->layout->outsideButton); }},
      {"GoingInside", "select2.mp3",
       [](Song3World& w) {
         // The scene is switched directly, because a tap on the outside button would play select2
         // as well and the result could then not be credited to the inside button.
         w.scene()->layout->showOutside(true);
         // The outside button stands in the same place, so it is hidden by hand here, as a real
         // tap on it would have done.
         w.scene()->layout->outsideButton->alpha = 0;
         w.h.tap(w.scene()->layout->insideButton);
       }},
      {"AnArrow", "click1.mp3", [](Song3World& w) { w.h.tap(w.scene()->layout->downArrow); }},
      {"ANewDecoration", "select.mp3",
       [](Song3World& w) {
         w.pull(0, {480, 300});
       }},
  };
  // Each case gets a world of its own, so no sound or scroll position is carried over. The effects
  // are loaded anew after the box has settled, and the free channel is noted just before the
  // action.
  for (const auto& c : cases) {
    Song3World w;
    ASSERT_TRUE(w.enterAndSettle());
    w.h.context().sounds.init("song3/sfx", {c.file});
    const int free = w.h.context().mixer.findFreeChannel();
    ASSERT_FALSE(w.h.isChannelPlaying(free));
    c.act(w);
    EXPECT_TRUE(w.h.isChannelPlaying(free)) << c.name << " plays " << c.file;
  }
}

// Arrows act on the press, unlike tabs. After the release the test waits 450 ms, longer than one
// glide, so a second step would show as -800.
TEST(Song3Scene, AnArrowScrollsOnThePressAndNotAgainOnTheRelease) {
  Song3World w;
  auto scene = w.enterAndSettle();
  const auto arrow = w.h.centreOf(scene->layout->downArrow);
  w.h.touchDown(arrow.x, arrow.y);
  w.h.advance(400);
  EXPECT_FLOAT_EQ(scene->itemBox->position(), -400) << "one step while still held";
  w.h.touchUp(arrow.x, arrow.y);
  w.h.advance(450);
  EXPECT_FLOAT_EQ(scene->itemBox->position(), -400);
}

// Sets limits on both sides of the duration: at 2300 ms the box still has more than 1 to go, at
// 2550 ms it is at 0.
TEST(Song3Scene, TheBoxGlidesBackToItsTopOverTwoAndAHalfSeconds) {
  Song3World w;
  auto scene = w.enter();
  w.h.advance(2300);
  EXPECT_LT(scene->itemBox->position(), -1.0f) << "still gliding";
  w.h.advance(250);
  EXPECT_FLOAT_EQ(scene->itemBox->position(), 0);
}

// The first two touches begin on the tree and end on a control, and neither may count. The last
// begins on a tab and ends 150 to the right and 200 below, well off it, and still counts.
TEST(Song3Scene, ATabOrSceneButtonActsOnlyForATouchThatBeganOnIt) {
  Song3World w;
  auto scene = w.enterAndSettle();
  const auto tab = w.h.centreOf(scene->layout->categoryTabs[1].imgBoxWhite);
  const auto outside = w.h.centreOf(scene->layout->outsideButton);
  w.h.touchDown(480, 500);  // on the tree
  w.h.touchMove(tab.x, tab.y);
  w.h.touchUp(tab.x, tab.y);
  w.h.touchDown(480, 500);
  w.h.touchMove(outside.x, outside.y);
  w.h.touchUp(outside.x, outside.y);
  EXPECT_EQ(scene->currentCategory, 1);
  EXPECT_FALSE(scene->layout->isOutside());

  w.h.touchDown(tab.x, tab.y);
  w.h.touchMove(tab.x + 150, tab.y + 200);
  w.h.touchUp(tab.x + 150, tab.y + 200);
  EXPECT_EQ(scene->currentCategory, 2) << "a tab that took the touch acts on its release";
}

TEST(Song3Scene, TheTintedCopiesAreRedCyanPinkAndGoldInThatOrder) {
  Song3World w;
  auto scene = w.enterAndSettle();
  // The colours are written out here rather than taken from tintColours. The test of the box
  // contents compares with that table and would follow a change in it; this one would fail.
  const engine::Color tints[] = {engine::Color::from255(255, 50, 67), engine::Color::from255(12, 245, 225),
                                 engine::Color::from255(232, 86, 196), engine::Color::from255(255, 194, 36)};
  struct Copies {
    int tab;
    size_t firstSlot;  // the first of four tinted copies
  };
  // The slots count from 0. Tab 3 has its second set at 8 and not at 7, because slot 7 holds the
  // plain item that the set repeats in colour.
  for (const auto& c : {Copies{2, 4}, Copies{2, 8}, Copies{3, 3}, Copies{3, 8}}) {
    w.chooseTab(c.tab);
    for (size_t t = 0; t < 4; ++t)
      EXPECT_EQ(scene->itemBox->boxItems().at(c.firstSlot + t).sprite->fillColor(), tints[t])
          << "tab " << c.tab << " slot " << c.firstSlot + t;
  }
}

}  // namespace
