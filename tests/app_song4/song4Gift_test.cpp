// Building a gift in song 4's scene A: the icons of each stage and their timeline, replacing a
// pick, the wrappings' drawing order, the strip's glide on the first toys only, the hand-over of
// a sideways drag to the strip, releases while the strip fades, the check button's release, and
// the press-here prompt's count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app_song4/song4Fixture.hpp"

namespace {

using song4_testing::countOf;
using song4_testing::Song4World;

TEST(Song4Gift, TheToysComeWithTheHandAndEachPressBringsTheNextStageOnItsTimeline) {
  Song4World w;
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  auto& strip = *scene->icons;
  w.h.advance(3400);
  EXPECT_TRUE(strip.iconSprites.empty()) << "the hand is still on its way up";
  w.h.advance(200);
  ASSERT_EQ(strip.iconSprites.size(), 20u);
  EXPECT_EQ(strip.iconSprites[0].name, "toy1");
  w.h.advance(3000);
  w.pickIcon(2);
  w.pressCheck();
  EXPECT_EQ(scene->gameStage, 2);
  EXPECT_FLOAT_EQ(scene->layout->checkButton.group->alpha, 0);
  // The lid comes down with the hand; the wraps follow when the hand is up again, at 4750 ms.
  w.h.advance(4700);
  EXPECT_EQ(strip.iconSprites.front().name, "toy1");
  w.h.advance(100);
  EXPECT_EQ(strip.iconSprites.front().name, "wrap1");
  EXPECT_FLOAT_EQ(scene->giftBox->lidGroup->y, 0);
  EXPECT_FLOAT_EQ(scene->giftBox->toy->yScale, 0.5f);
  // Wraps to ribbons and ribbons to bows: 500 ms after the press.
  for (const char* next : {"ribbon1", "bow1"}) {
    ASSERT_TRUE(w.h.advanceUntil([&] { return strip.isFullyShown(); }, 1000));
    w.pickIcon(0);
    w.pressCheck();
    w.h.advance(450);
    EXPECT_NE(strip.iconSprites.front().name, next);
    w.h.advance(100);
    EXPECT_EQ(strip.iconSprites.front().name, next);
  }
  // The three taller bows have their highlight 20 higher.
  for (const auto& icon : strip.iconSprites) {
    const bool raised = icon.name == "bow8a" || icon.name == "bow9a" || icon.name == "bow10a";
    EXPECT_FLOAT_EQ(icon.rect->y, raised ? 110 : 130) << icon.name;
  }
}

struct ReplaceCase {
  int stage;
  const char* kind;  // what the box shows of that stage
};

TEST(Song4Gift, AnotherPickOfTheSameKindReplacesTheFirstAndMovesTheHighlight) {
  for (const auto& c : {ReplaceCase{1, "toy"}, ReplaceCase{2, "wrap"}, ReplaceCase{3, "ribbon"}, ReplaceCase{4, "bow"}}) {
    SCOPED_TRACE(c.kind);
    Song4World w;
    auto scene = w.enterWithIcons();
    ASSERT_TRUE(scene);
    for (int s = 1; s < c.stage; ++s) w.pickAndConfirm(0);
    auto& box = *scene->giftBox;
    auto shown = [&] {
      const auto& group = c.stage == 1 ? box.toyGroup : box.lidGroup;
      std::vector<std::string> names;
      for (const auto& child : group->children())
        if (child->name.starts_with(c.kind)) names.push_back(child->name);
      return names;
    };
    w.pickIcon(0);
    w.pickIcon(2);
    const auto& icons = scene->icons->iconSprites;
    EXPECT_EQ(shown(), std::vector<std::string>{icons[2].name});
    for (size_t k = 0; k < icons.size(); ++k) EXPECT_FLOAT_EQ(icons[k].rect->alpha, k == 2 ? 1 : 0) << k;
    EXPECT_FLOAT_EQ(scene->layout->checkButton.group->alpha, 1);
  }
}

TEST(Song4Gift, TheLidShowsWrapRibbonAndBowInThatOrderWhateverOrderTheyCame) {
  Song4World w;
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  auto& box = *scene->giftBox;
  box.insertBows("bow2");
  box.insertRibbons("ribbon3");
  box.insertWraps("wrap4");
  box.insertRibbons("ribbon5");
  std::vector<std::string> names;
  for (const auto& child : box.lidGroup->children()) names.push_back(child->name);
  EXPECT_EQ(names, (std::vector<std::string>{"", "wrap4", "ribbon5", "bow2"}));
  EXPECT_EQ(box.lidGroup->child(0), box.lid);
}

TEST(Song4Gift, OnlyTheFirstToysOfAVisitGlideAlongTheStrip) {
  Song4World w;
  auto scene = w.enter();
  ASSERT_TRUE(scene);
  auto& strip = *scene->icons;
  ASSERT_TRUE(w.h.advanceUntil([&] { return !strip.iconSprites.empty(); }, 4000));
  float far = 0;
  for (int i = 0; i < 10; ++i) {
    w.h.advance(1000 / 60.0);
    far = std::min(far, strip.iconStrip->contentPosition().x);
  }
  EXPECT_NEAR(far, -(strip.iconStrip->scrollLength() - w.h.context().globals.physicalWidth + 50), 1);
  w.h.advance(2600);
  EXPECT_NEAR(strip.iconStrip->contentPosition().x, 0, 0.5);
  // After a delivery the next gift's toys stay at the left end.
  w.buildAndFly();
  w.lightHouse(1);
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->layout->backButton.group->alpha >= 1; }, 20000))
      << scene->deliveredCount << " " << scene->houses[0]->isLight;
  w.h.advance(10000);
  w.pressBack();
  ASSERT_TRUE(w.h.advanceUntil([&] { return strip.iconSprites.front().name == "toy1"; }, 8000));
  for (int i = 0; i < 30; ++i) {
    w.h.advance(100);
    EXPECT_FLOAT_EQ(strip.iconStrip->contentPosition().x, 0) << i;
  }
}

struct DragCase {
  float dx;
  bool picks;
};

TEST(Song4Gift, ASidewaysDragOfMoreThanTenScrollsTheStripAndPicksNothing) {
  for (const auto& c : {DragCase{9, true}, DragCase{-9, true}, DragCase{11, false}, DragCase{-30, false}}) {
    SCOPED_TRACE(c.dx);
    Song4World w;
    auto scene = w.enterWithIcons();
    ASSERT_TRUE(scene);
    const auto& icon = w.icon(3);
    const auto from = w.h.centreOf(icon.sprite);
    const float before = scene->icons->iconStrip->contentPosition().x;
    w.h.touchDown(from.x, from.y);
    w.h.advance(20);
    w.h.touchMove(from.x + c.dx / 2, from.y);
    w.h.advance(20);
    w.h.touchMove(from.x + c.dx, from.y);
    w.h.advance(20);
    // Past the hand-over the finger goes on before it lifts.
    const float end = c.picks ? c.dx : c.dx * 3;
    w.h.touchMove(from.x + end, from.y);
    w.h.advance(20);
    w.h.touchUp(from.x + end, from.y);
    EXPECT_EQ(scene->giftBox->toy != nullptr, c.picks);
    if (!c.picks) EXPECT_NE(scene->icons->iconStrip->contentPosition().x, before) << "the strip moved";
    if (c.picks) EXPECT_EQ(scene->giftBox->toy->name, icon.name);
  }
}

TEST(Song4Gift, ReleasesOnIconsWhileTheStripFadesPickNothing) {
  Song4World w;
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  w.pickAndConfirm(1);  // the toy; now the wraps
  w.pickIcon(4);
  w.pressCheck();  // the wraps fade out for 500 ms, then the ribbons come
  w.h.advance(200);
  const auto& strip = *scene->icons;
  ASSERT_FALSE(strip.isFullyShown());
  w.h.tap(strip.iconSprites[1].sprite);
  EXPECT_EQ(scene->giftBox->wrap->name, "wrap5");
  EXPECT_FLOAT_EQ(scene->layout->checkButton.group->alpha, 0);
  // While the ribbons fade in, too.
  w.h.advance(400);
  ASSERT_EQ(strip.iconSprites.front().name, "ribbon1");
  ASSERT_FALSE(strip.isFullyShown());
  w.h.tap(strip.iconSprites[0].sprite);
  EXPECT_EQ(scene->giftBox->ribbon, nullptr);
  ASSERT_TRUE(w.h.advanceUntil([&] { return strip.isFullyShown(); }, 1000));
  w.h.tap(strip.iconSprites[0].sprite);
  EXPECT_EQ(scene->giftBox->ribbon->name, "ribbon1");
}

TEST(Song4Gift, TheCheckButtonActsOnlyOnAReleaseInsideIt) {
  Song4World w;
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  w.pickIcon(0);
  const auto& check = scene->layout->checkButton;
  const auto c = w.h.centreOf(check.topImage);
  w.h.touchDown(c.x, c.y);
  EXPECT_FLOAT_EQ(check.topImage->alpha, 0) << "pressed: the -over picture shows";
  w.h.touchMove(c.x, c.y + 200);
  w.h.touchUp(c.x, c.y + 200);
  EXPECT_FLOAT_EQ(check.topImage->alpha, 1);
  EXPECT_EQ(scene->gameStage, 1);
  EXPECT_FLOAT_EQ(check.group->alpha, 1);
  w.h.touchDown(c.x, c.y);
  w.h.touchCancel(c.x, c.y);
  EXPECT_EQ(scene->gameStage, 1);
  w.pressCheck();
  EXPECT_EQ(scene->gameStage, 2);
}

TEST(Song4Gift, ThePressHerePromptPlaysTwiceAfterAPickAndNeverAfterTheFirstDelivery) {
  Song4World w;
  auto scene = w.enterWithIcons();
  ASSERT_TRUE(scene);
  const auto& keys = w.h.context().sounds.playedKeys();
  w.pickIcon(0);
  w.h.advance(5900);
  EXPECT_EQ(countOf(keys, "presshere"), 0);
  w.h.advance(200);
  EXPECT_EQ(countOf(keys, "presshere"), 1);
  // A new pick starts the count again.
  w.pickIcon(1);
  w.h.advance(6100);
  EXPECT_EQ(countOf(keys, "presshere"), 2);
  w.h.advance(6000);
  EXPECT_EQ(countOf(keys, "presshere"), 3);
  w.h.advance(12000);
  EXPECT_EQ(countOf(keys, "presshere"), 3);
  // A press cancels it.
  w.pickIcon(2);
  w.h.advance(3000);
  w.pressCheck();
  w.h.advance(13000);
  EXPECT_EQ(countOf(keys, "presshere"), 3);
  // After a delivery picks bring no prompt.
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->icons->isFullyShown(); }, 6000));
  w.pickAndConfirm(0);
  w.pickAndConfirm(0);
  w.pickIcon(0);
  w.pressCheck();
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->touchEnabled && scene->delivery->isWatching(); }, 10000));
  w.lightHouse(1);
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->deliveredCount == 1; }, 20000));
  w.h.advance(9000);
  w.pressBack();
  ASSERT_TRUE(w.h.advanceUntil([&] { return scene->gameStage == 1 && scene->icons->isFullyShown(); }, 8000));
  const int before = countOf(keys, "presshere");
  w.pickIcon(0);
  w.h.advance(13000);
  EXPECT_EQ(countOf(keys, "presshere"), before);
}

}  // namespace
