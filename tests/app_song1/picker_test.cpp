// Song 1's picker in the whole app: the columns and their buttons from the category table, the
// opening category and glide, rings doubled once, positions kept per category, the arrows, the
// hand-over of a vertical drag to the list, the reset for every snowman, and no touches once
// the snowman is finished.
#include <gtest/gtest.h>

#include <cmath>

#include "app/songdata/song1Categories.hpp"
#include "app/testing/controlSpacing.hpp"
#include "tests/app_song1/song1Fixture.hpp"

namespace {

using namespace app::song1;
using song1_testing::Song1World;

// The engine keeps colour channels from 0 to 1 and the table from 0 to 255, so each channel is
// scaled up before comparing. Half a step of tolerance absorbs float rounding and still tells
// neighbouring values apart: 200 against 201 fails.
bool sameColour(const engine::Color& c, const std::array<int, 3>& rgb) {
  return std::abs(c.r * 255 - rgb[0]) < 0.5 && std::abs(c.g * 255 - rgb[1]) < 0.5 &&
         std::abs(c.b * 255 - rgb[2]) < 0.5;
}

TEST(Song1Picker, BuildsEveryCategoryFromTheTableWithItsRingItsDefaultAndItsParts) {
  Song1World w;
  ASSERT_TRUE(w.enterAndSettle());
  auto& p = w.picker();
  ASSERT_EQ(p.parts.categories.size(), app::songdata::song1Categories.size());
  for (const auto& category : app::songdata::song1Categories) {
    SCOPED_TRACE(std::string(category.key));
    auto state = p.parts.find(category.key);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->buttons.size(), static_cast<size_t>(category.numObjects));
    const auto& button = state->defaultButton;
    EXPECT_EQ(button->skinName, app::songdata::skinName(category, category.defaultItem));
    EXPECT_EQ(button->category, category.key);
    EXPECT_TRUE(sameColour(button->ring->strokeColor(), category.ring255));
    EXPECT_EQ(button->parent(), p.categoryList->content());
    // The table counts categories from 1 while buttonY counts places from 0, hence the minus one;
    // the first category stands at buttonY(0).
    EXPECT_FLOAT_EQ(button->y, buttonY(category.idx - 1));
    ASSERT_TRUE(button->picture) << "every picture is a region of the snowman's atlas";
    // contentBounds includes the picture's scale, so the larger side is measured as it appears on
    // the screen. A category picture must reach 90 exactly, even when it has to be enlarged.
    const auto box = button->picture->contentBounds();
    EXPECT_NEAR(std::max(box.xMax - box.xMin, box.yMax - box.yMin), 90, 0.5) << "a category picture fills 90";
    for (int n = 1; n <= category.numObjects; ++n) {
      const auto& part = state->buttons[static_cast<size_t>(n - 1)];
      EXPECT_EQ(part->skinName, app::songdata::skinName(category, n));
      EXPECT_TRUE(sameColour(part->ring->strokeColor(), category.ring255));
      ASSERT_TRUE(part->picture);
      // Only an upper limit, unlike the category picture above: a small part picture stops at a
      // scale of 1.5 and stays below 90. The extra 0.01 is room for float rounding.
      EXPECT_LE(std::max(part->picture->width(), part->picture->height()) * part->picture->xScale, 90.01f);
    }
  }
  // Ten categories with a slot of 140 each make 1400; a category added to the table changes this
  // number.
  EXPECT_FLOAT_EQ(p.categoryList->scrollLength(), 1400);
  EXPECT_EQ(w.h.log().count("song1:"), 0) << "every image, skin and frame was found";
}

TEST(Song1Picker, StandsBesideTheSafeEdgesWithAnArrowAboveAndBelowEachColumn) {
  Song1World w;
  ASSERT_TRUE(w.enterAndSettle());
  auto& p = w.picker();
  const auto& g = w.h.context().globals;
  const float height = 0.65f * g.physicalHeight;
  // A list's x is its centre and its width is 140, so 70 leads to its outer edge. That edge stands
  // 90 inside the safe edge, and the part column mirrors it on the right.
  EXPECT_FLOAT_EQ(p.categoryList->x - 70, g.safeLeftX + 90);
  EXPECT_FLOAT_EQ(p.partList->x + 70, g.safeRightX - 90);
  for (const auto& [list, up, down] : {std::tuple{p.categoryList, p.categoryUp, p.categoryDown},
                                       std::tuple{p.partList, p.partUp, p.partDown}}) {
    // The view's own box (its content reaches far beyond it, clipped).
    const engine::Bounds box{list->x - list->width() / 2, list->y - list->height() / 2,
                             list->x + list->width() / 2, list->y + list->height() / 2};
    const auto upBox = up->contentBounds(), downBox = down->contentBounds();
    EXPECT_FLOAT_EQ(list->width(), 140);
    // The top is worked out from the full 0.65 height around a centre 20 above the middle of the
    // screen, although the list itself is shorter. Shortening it must therefore move its centre up
    // as well, or the top edge would sink and take the up arrow with it.
    EXPECT_FLOAT_EQ(box.yMin, g.halfH - 20 - height / 2) << "the top edge of a column 0.65 of the screen high";
    EXPECT_LT(list->height(), height) << "shorter from below: at full height its arrow would reach the words";
    // A button is 126 high, its ring of 120 plus the stroke of 6, so three of them need more than
    // 378.
    EXPECT_GT(list->height(), 3 * 126) << "it still shows three buttons";
    EXPECT_NEAR(upBox.xMax - upBox.xMin, 110, 0.01);
    EXPECT_NEAR(upBox.yMax, box.yMin - 5, 0.01);
    EXPECT_NEAR(downBox.yMin, box.yMax + 5, 0.01);
    EXPECT_LT(down->yScale, 0) << "the down arrow is the up arrow flipped";
    EXPECT_FLOAT_EQ((upBox.xMin + upBox.xMax) / 2, (box.xMin + box.xMax) / 2);
  }
}

// On phones and tablets of every common shape the words at the bottom cover no control and no
// two controls meet: while the snowman is dressed (the picker's columns and arrows, its done
// button) and while it is placed (the zoom buttons, finish).
TEST(Song1Picker, NoControlMeetsTheWordsOrAnotherControlOnAnyScreenShape) {
  for (const auto& screen : app::testing::commonScreens) {
    SCOPED_TRACE(screen.name);
    // The screen size is handed over when the app is created, so each shape needs a world of its
    // own.
    Song1World w({.screenWidth = screen.width, .screenHeight = screen.height});
    auto scene = w.enterAndSettle();
    ASSERT_TRUE(scene);
    auto& p = w.picker();
    const auto& g = w.h.context().globals;
    const auto words = app::testing::wordsArea(w.h.context().lyrics);
    const app::testing::controlArea home{"home", scene->homeButton->contentBounds()},
        stop{"stop", scene->playStopButtons.stop->contentBounds()};
    // The picker's controls and the placing controls are checked as two groups because they take
    // turns on the screen; only home and stop stand beside both. A control hidden by its alpha
    // still has its bounds, so both groups can be measured right after entering, without dressing
    // a snowman first.
    app::testing::expectControlsClear({home, stop,
                                       {"category column", app::testing::viewArea(*p.categoryList)},
                                       {"part column", app::testing::viewArea(*p.partList)},
                                       {"category up", p.categoryUp->contentBounds()},
                                       {"category down", p.categoryDown->contentBounds()},
                                       {"part up", p.partUp->contentBounds()},
                                       {"part down", p.partDown->contentBounds()},
                                       {"picker done", p.pickerDoneButton->contentBounds()}},
                                      words, g);
    const auto& l = *scene->layout;
    app::testing::expectControlsClear({home, stop,
                                       {"zoom in", l.zoomInButton->contentBounds()},
                                       {"zoom out", l.zoomOutButton->contentBounds()},
                                       {"finish", l.finishButton->contentBounds()}},
                                      words, g);
    EXPECT_EQ(l.newButton->contentBounds(), l.finishButton->contentBounds()) << "new and finish share one place";
  }
}

TEST(Song1Picker, OpensOnTheEyesWithNothingChosenAfterGlidingToTheEndsAndBack) {
  Song1World w;
  // Plain enter() stops when the slide is over. enterAndSettle() would wait another 2800 ms, and
  // the glide this test wants to catch would be finished.
  auto scene = w.enter();
  auto& p = w.picker();
  EXPECT_LT(p.position(p.categoryList), 0) << "on its way to the end of the categories";
  // An exact comparison works because the glide finishes on listTop itself; a glide that ended
  // slightly off would run into the 3000 ms limit.
  ASSERT_TRUE(w.h.advanceUntil([&] { return p.position(p.categoryList) == listTop; }, 3000));
  EXPECT_FLOAT_EQ(p.position(p.partList), listTop);

  auto eyes = p.parts.find("eyes");
  EXPECT_EQ(p.selectedCategoryButton, eyes->defaultButton);
  EXPECT_FLOAT_EQ(eyes->defaultButton->ring->strokeWidth, 12);
  EXPECT_EQ(p.shownPartButtons, eyes->buttons);
  EXPECT_EQ(p.shownPartButtons.size(), 10u);
  for (const auto& b : p.shownPartButtons) EXPECT_FLOAT_EQ(b->ring->strokeWidth, 6);
  // The snowman already wears a body, but that choice belongs to another category, so nothing is
  // highlighted among the eyes.
  EXPECT_FALSE(p.selectedPartButton);
  EXPECT_FLOAT_EQ(p.pickerDoneButton->alpha, 0);
}

TEST(Song1Picker, TheFirstBodyShowsChosenAndAnotherDressesTheSnowmanAtOnce) {
  Song1World w;
  auto scene = w.enterAndSettle();
  auto& p = w.picker();
  EXPECT_EQ(w.shownRegion(scene->currentSnowman, "body"), "snowman1-body");
  w.chooseCategory("body");
  auto body = p.parts.find("body");
  EXPECT_EQ(p.shownPartButtons, body->buttons);
  // The snowman rises wearing body1, so the body category opens with its first button already
  // chosen, without any tap on it.
  EXPECT_EQ(p.selectedPartButton, body->buttons[0]);
  EXPECT_FLOAT_EQ(body->buttons[0]->ring->strokeWidth, 12);
  EXPECT_EQ(w.lastPlayed(), "pop1");

  // choosePart counts from 1 and the buttons vector from 0: part 2 is buttons[1] in the checks
  // below.
  w.choosePart(2);
  EXPECT_EQ(scene->currentSnowman->skins.at("body"), "body2");
  EXPECT_EQ(w.shownRegion(scene->currentSnowman, "body"), "snowman2-body") << "worn at once";
  EXPECT_FLOAT_EQ(body->buttons[0]->ring->strokeWidth, 6);
  EXPECT_FLOAT_EQ(body->buttons[1]->ring->strokeWidth, 12);
  // The skins are kept by category key, so body2 replaces body1 under "body" instead of adding an
  // entry. The count of categories behind the done button relies on this.
  EXPECT_EQ(scene->currentSnowman->skins.size(), 1u) << "a second body is still one category";
}

TEST(Song1Picker, ASecondTapOnTheSamePartKeepsItsRingDoubledNotQuadrupled) {
  Song1World w;
  ASSERT_TRUE(w.enterAndSettle());
  w.choosePart(3);
  w.choosePart(3);
  // The eyes are already open, so this repeats a tap on a chosen category button too. Doubling
  // again without first restoring the ring would turn 6 into 24 instead of 12.
  w.chooseCategory("eyes");
  EXPECT_FLOAT_EQ(w.picker().shownPartButtons[2]->ring->strokeWidth, 12);
  EXPECT_FLOAT_EQ(w.picker().selectedCategoryButton->ring->strokeWidth, 12);
}

TEST(Song1Picker, EachCategoryReopensWhereItWasLeftWithItsChosenPart) {
  Song1World w;
  ASSERT_TRUE(w.enterAndSettle());
  auto& p = w.picker();
  w.dress("hat", 9);
  const float hatPosition = p.position(p.partList);
  // Guards the test itself: if the ninth hat could be reached from the top, the comparisons with
  // hatPosition below would also pass for a list that remembers nothing.
  ASSERT_NE(hatPosition, listTop);
  w.dress("scarf", 2);
  // Opening the scarf has stored where the hat list stood. A position never stored reads as 0 here
  // and fails, since the ninth hat lies far below that.
  EXPECT_FLOAT_EQ(p.parts.find("hat")->scrollPositionY.value_or(0), hatPosition);
  w.chooseCategory("nose");
  EXPECT_FLOAT_EQ(p.position(p.partList), listTop) << "a category never opened starts at the top";
  EXPECT_FALSE(p.parts.find("nose")->selectedBodyPartButton);

  w.chooseCategory("hat");
  EXPECT_FLOAT_EQ(p.position(p.partList), hatPosition);
  EXPECT_EQ(p.selectedPartButton, p.parts.find("hat")->buttons[8]);
  for (size_t i = 0; i < p.shownPartButtons.size(); ++i)
    EXPECT_FLOAT_EQ(p.shownPartButtons[i]->ring->strokeWidth, i == 8 ? 12 : 6) << i;
}

TEST(Song1Picker, ArrowsStepTheirColumnAndThePartArrowsRestWithThreePartsOrFewer) {
  Song1World w;
  ASSERT_TRUE(w.enterAndSettle());
  auto& p = w.picker();
  // Eyes (ten parts): down from the top, down to the end, up near the top to the very top.
  w.h.tap(p.partDown);
  w.h.advance(450);
  // One step is 415, so from the top at 70 the list lands on -345. The 450 ms before it let the
  // scroll finish; read earlier, the position would still be on its way.
  EXPECT_FLOAT_EQ(p.position(p.partList), listTop - 415);
  EXPECT_EQ(w.lastPlayed(), "click1");
  w.h.tap(p.partDown);
  w.h.advance(450);
  w.h.tap(p.partDown);
  w.h.advance(450);
  EXPECT_FLOAT_EQ(p.position(p.partList), p.lowest(p.partList));
  EXPECT_FLOAT_EQ(p.lowest(p.partList), p.partList->height() - 1400) << "the column's height less ten slots";
  // A full step up from -300 would reach 115, beyond the top, so the list must stop at listTop.
  p.partList->scrollToPosition({.y = -300, .time = 0});
  w.h.tap(p.partUp);
  w.h.advance(450);
  EXPECT_FLOAT_EQ(p.position(p.partList), listTop);

  w.chooseCategory("body");
  // Counted after the category tap, which plays a sound of its own. Comparing sizes works only
  // while fewer than 64 sounds have been played, because the sound set keeps just the last 64.
  const size_t clicks = w.played().size();
  w.h.tap(p.partDown);
  w.h.advance(450);
  EXPECT_FLOAT_EQ(p.position(p.partList), listTop);
  EXPECT_EQ(w.played().size(), clicks) << "no click either";

  p.categoryList->scrollToPosition({.y = listTop, .time = 0});
  w.h.tap(p.categoryDown);
  w.h.advance(450);
  EXPECT_FLOAT_EQ(p.position(p.categoryList), listTop - 415);
}

TEST(Song1Picker, AVerticalDragOfMoreThanTenScrollsTheListAndChoosesNothing) {
  struct Case {
    const char* name;
    float move;
    bool chooses;
  };
  // The limit is tested on both sides, 10 and 11. A move of 0 stands for a sideways drag of 30,
  // which must not scroll a vertical list however far it goes.
  for (const auto& c : {Case{"TenStillChooses", 10, true}, Case{"ElevenScrolls", 11, false},
                        Case{"SidewaysChooses", 0, true}}) {
    SCOPED_TRACE(c.name);
    Song1World w;
    auto scene = w.enterAndSettle();
    auto& p = w.picker();
    for (const bool onPart : {true, false}) {
      const auto& list = onPart ? p.partList : p.categoryList;
      const auto button = onPart ? p.shownPartButtons[1] : p.parts.find("hat")->defaultButton;
      // The button is brought to the middle of its list first, so that the touch lands on it and
      // the list has room to follow. Places count from 0: the second part, and the hat as fifth
      // category.
      w.showInList(list, onPart ? 1 : 4);
      const float before = p.position(list);
      const auto at = w.h.centreOf(button);
      const size_t sounds = w.played().size();
      const float sideways = c.move == 0 ? 30 : 0;
      w.h.touchDown(at.x, at.y);
      w.h.advance(50);
      // The drag comes in two moves with time between them. With 11 the first move reaches 5.5 and
      // the button still holds the touch; only the second one crosses the limit.
      w.h.touchMove(at.x + sideways / 2, at.y + c.move / 2);
      w.h.advance(50);
      w.h.touchMove(at.x + sideways, at.y + c.move);
      // Once handed over, the list follows the finger; before that, the button keeps it.
      const float end = c.chooses ? c.move : c.move + 60;
      w.h.advance(50);
      w.h.touchMove(at.x + sideways, at.y + end);
      w.h.touchUp(at.x + sideways, at.y + end);
      EXPECT_EQ(w.played().size() > sounds, c.chooses) << (onPart ? "part" : "category");
      // Dragging down moves the content down and raises its position. The extra 60 after the
      // hand-over make that visible even if the first 11 were used up in reaching the limit.
      if (!c.chooses) EXPECT_GT(p.position(list), before) << "the list followed the finger";
      if (onPart) {
        EXPECT_EQ(scene->currentSnowman->skins.count("eyes") == 1, c.chooses);
      } else {
        EXPECT_EQ(p.selectedCategoryButton == button, c.chooses);
      }
      // Both lists are tried in the same app, so whatever the release started gets time to come to
      // rest before the next touch.
      w.h.advance(1000);
    }
  }
}

TEST(Song1Picker, EverySnowmanStartsOnTheEyesWhereTheyWereLeftAndTheOthersForgotten) {
  Song1World w;
  auto scene = w.enterAndSettle();
  auto& p = w.picker();
  p.partList->scrollToPosition({.y = -300, .time = 0});
  w.choosePart(5);
  // Read after choosePart, which scrolls the list itself to bring the fifth button to its middle;
  // this is the place the next snowman must find again.
  const float eyesPosition = p.position(p.partList);
  w.dress("hat", 9);
  w.dress("nose", 7);
  w.dress("mouth", 1);
  // With body, eyes, hat, nose and mouth five categories are worn, enough for the done button,
  // which needs this time to fade in before it can be tapped.
  w.h.advance(1100);
  w.h.tap(p.pickerDoneButton);
  EXPECT_FALSE(p.pickerDoneButton->isEnabled());
  EXPECT_FALSE(p.selectedPartButton) << "the done button takes the highlight away";
  w.h.advance(1100);
  w.h.tap(scene->layout->finishButton);
  w.h.advance(1600);
  w.startNext();

  EXPECT_EQ(p.selectedCategory(), p.parts.find("eyes"));
  EXPECT_FLOAT_EQ(p.position(p.partList), eyesPosition);
  EXPECT_FLOAT_EQ(p.position(p.categoryList), listTop);
  // Only the position of the eyes survives; the fifth button, chosen for the previous snowman, is
  // back to its single stroke.
  for (const auto& b : p.shownPartButtons) EXPECT_FLOAT_EQ(b->ring->strokeWidth, 6);
  EXPECT_FLOAT_EQ(p.pickerDoneButton->alpha, 0);
  EXPECT_TRUE(p.pickerDoneButton->isEnabled());
  // These categories lose both position and choice, which is why the hat opens at the top below
  // although it was left at its ninth item.
  for (const char* key : {"hat", "nose", "mouth"}) {
    EXPECT_FALSE(p.parts.find(key)->scrollPositionY) << key;
    EXPECT_FALSE(p.parts.find(key)->selectedBodyPartButton) << key;
  }
  w.chooseCategory("hat");
  EXPECT_FLOAT_EQ(p.position(p.partList), listTop);
  EXPECT_FLOAT_EQ(p.parts.find("hat")->buttons[8]->ring->strokeWidth, 6);
  EXPECT_EQ(scene->currentSnowman->skins.size(), 1u) << "the new snowman wears its body only";
}

TEST(Song1Picker, OnceTheSnowmanIsFinishedTheFadingPickerDressesNothing) {
  Song1World w;
  auto scene = w.enterAndSettle();
  auto& p = w.picker();
  w.dressIn(4);
  // A copy, not a reference: it has to keep the state from before the taps so that the comparison
  // below means something.
  const auto worn = scene->currentSnowman->skins;
  w.h.tap(p.pickerDoneButton);
  w.h.advance(100);
  ASSERT_GT(scene->layout->GameUIGroup->alpha, 0.5) << "still fading out";
  // The buttons are still partly visible, so real taps can reach them: one on a part, one on
  // another category. Neither may change the snowman, which is still the current one while it is
  // being placed.
  w.showInList(p.partList, 6);
  w.h.tap(p.shownPartButtons[6]);
  w.showInList(p.categoryList, 9);
  w.h.tap(p.parts.find("hold")->defaultButton);
  ASSERT_TRUE(scene->currentSnowman);
  EXPECT_EQ(scene->currentSnowman->skins, worn);
  // dressIn(4) adds eyes, nose and mouth to the body, so mouth was the last category opened and
  // has to stay the selected one.
  EXPECT_EQ(p.selectedCategory(), p.parts.find("mouth"));
  EXPECT_EQ(w.h.log().count("UNHANDLED"), 0);
}

}  // namespace
