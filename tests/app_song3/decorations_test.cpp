// Song 3's decorations in the whole app: pulling items out of the box, where each kind lands,
// replacements, dragging again, the tap shortcuts and the hand-over to the box. The screen is
// 1136 × 640: the tree's tip is at (480, 60), its base from 258 to 690 at 520.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app_song3/song3Fixture.hpp"

namespace {

using namespace app::song3;
using song3_testing::Song3World;

// Enters the scene while its members are initialised, after the base has built the world. The
// pointer s shares ownership of the scene, so a test that wants to see the scene freed has to
// reset it.
struct DecorationWorld : Song3World {
  std::shared_ptr<app::song3Scene> s = enterAndSettle();
  // Turns a group's name into the layout's own member through a table of member pointers, which
  // lets the case tables name groups as plain text. An unknown name throws from at() instead of
  // giving an empty group.
  const engine::GroupPtr& group(const char* name) {
    const auto& l = *s->layout;
    static const std::map<std::string, engine::GroupPtr app::song3::song3Layout::*> groups{
        {"grpLight", &song3Layout::grpLight},
        {"grpWrap", &song3Layout::grpWrap},
        {"grpOrnaments", &song3Layout::grpOrnaments},
        {"grpGift", &song3Layout::grpGift},
        {"uiGroup", &song3Layout::uiGroup}};
    return l.*groups.at(name);
  }
};

TEST(Decorations, APullSidewaysMakesAnOrnamentThatShrinksAndFollowsTheFinger) {
  DecorationWorld w;
  const auto from = w.itemCentre(2);
  w.h.touchDown(from.x, from.y);
  // The limit is strict: exactly 12 in both directions does nothing, and the thirteenth unit
  // sideways makes the ornament.
  w.h.touchMove(from.x - 12, from.y + 12);
  EXPECT_FALSE(w.s->decorations->pulledItem) << "12 each way is not yet a pull";
  w.h.touchMove(from.x - 13, from.y + 12);
  auto pulled = w.s->decorations->pulledItem;
  ASSERT_TRUE(pulled);
  EXPECT_EQ(pulled->what, kind::ornament);
  // Items count from 0 and frames from 1, so item 2 shows frame 3.
  EXPECT_EQ(pulled->img->frame(), 3);
  EXPECT_FLOAT_EQ(pulled->img->xScale, 1.5f);
  EXPECT_EQ(pulled->parent(), w.s->view()) << "in front of everything while pulled";
  EXPECT_EQ(w.s->view()->indexOf(pulled.get()), w.s->view()->numChildren() - 1);
  EXPECT_FALSE(w.h.runtime().input().hasTouchListener(pulled->img.get())) << "no handler until placed";
  w.h.advance(400);
  EXPECT_NEAR(pulled->img->xScale, 0.75f, 0.001);
  w.h.touchMove(500, 300);
  // A freshly pulled item is centred on the finger, unlike one that is picked up again later,
  // which keeps the distance at which it was grabbed.
  EXPECT_FLOAT_EQ(pulled->img->x, 500);
  EXPECT_FLOAT_EQ(pulled->img->y, 300);
  w.h.touchUp(500, 300);
  // Letting go on the tree does three things at once: it marks the ornament placed, moves it from
  // the view into its group and gives it a touch handler, which makes it draggable from then on.
  EXPECT_TRUE(pulled->isPlaced);
  EXPECT_EQ(pulled->parent(), w.group("grpOrnaments"));
  EXPECT_TRUE(w.h.runtime().input().hasTouchListener(pulled->img.get()));
  EXPECT_FALSE(w.s->decorations->pulledItem);
}

TEST(Decorations, AMoveOfMoreThanTwelveUpOrDownHandsTheTouchToTheBox) {
  DecorationWorld w;
  const auto from = w.itemCentre(1);
  w.h.touchDown(from.x, from.y);
  w.h.advance(20);
  // Sideways the move is at the limit of 12 and upwards it is 13, so only the vertical rule is
  // met.
  w.h.touchMove(from.x - 12, from.y - 13);
  EXPECT_FALSE(w.s->decorations->pulledItem);
  EXPECT_TRUE(w.s->layout->itemBox->isDragging());
  w.h.advance(20);
  w.h.touchMove(from.x - 40, from.y - 113);
  // The box counts from the point of the hand-over, not from the first touch: from 13 up to 113 up
  // is 100 units.
  EXPECT_NEAR(w.s->itemBox->position(), -100, 0.5) << "the box follows the finger from the hand-over";
  EXPECT_FALSE(w.s->decorations->pulledItem) << "the box keeps the touch";
  w.h.touchUp(from.x - 40, from.y - 113);
  // A pulled item would be a child of the view and a placed one a child of the ornaments' group,
  // so the unchanged sum covers both.
  EXPECT_EQ(w.s->layout->grpOrnaments->numChildren() + w.s->view()->numChildren(), 10) << "nothing was made";
}

struct DropCase {
  const char* name;
  float x, y;
  const char* endGroup;  // "" when it left the screen
  float endY;
};

class OrnamentDrops : public ::testing::TestWithParam<DropCase> {};

TEST_P(OrnamentDrops, AnOrnamentStaysFallsOntoTheOutlineOrLeavesTheScreen) {
  const auto& c = GetParam();
  DecorationWorld w;
  auto ornament = w.pull(0, {c.x, c.y});
  ASSERT_TRUE(ornament);
  // At 2 ms per unit, a fall from the top of the screen to 690 takes 1380 ms, so this wait
  // outlasts any drop in the table.
  w.h.advance(2 * 700 + 50);  // the longest fall
  if (std::string(c.endGroup).empty()) {
    EXPECT_FALSE(ornament->isLive);
    // The test's own pointer keeps the ornament readable after the scene has removed it.
    EXPECT_FALSE(ornament->parent());
    return;
  }
  EXPECT_TRUE(ornament->isLive);
  EXPECT_TRUE(ornament->isPlaced);
  EXPECT_EQ(ornament->parent(), w.group(c.endGroup));
  EXPECT_NEAR(ornament->img->x, c.x, 0.01) << "falls straight down";
  EXPECT_NEAR(ornament->img->y, c.endY, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Song3, OrnamentDrops,
                         ::testing::Values(DropCase{"TwentyOutsideTheEdgeStays", 349, 290, "grpOrnaments",
                                                    290},
                                           DropCase{"FurtherOutFallsOntoTheEdge", 340, 290, "grpOrnaments",
                                                    60 + 140.f * 460 / 222},
                                           DropCase{"AboveTheTipFallsOntoIt", 480, 30, "grpOrnaments", 60},
                                           DropCase{"OnTheCentreLineStays", 480, 400, "grpOrnaments", 400},
                                           DropCase{"BesideTheTreeLeavesTheScreen", 200, 300, "", 0},
                                           DropCase{"BelowTheBaseLeavesTheScreen", 480, 560, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decorations, AnOrnamentDraggedAgainKeepsItsOffsetAndAPlacedOneThatFallsStaysInFront) {
  DecorationWorld w;
  auto ornament = w.pull(0, {450, 300});
  ASSERT_TRUE(ornament->isPlaced);
  // The grab is 5 off the centre both ways, and that offset is subtracted from each later finger
  // position: 405 − 5 = 400 and 255 − 5 = 250.
  w.h.touchDown(455, 305);  // 5 off its centre
  w.h.touchMove(405, 255);
  EXPECT_FLOAT_EQ(ornament->img->x, 400);
  EXPECT_FLOAT_EQ(ornament->img->y, 250);
  // With the offset the ornament is at 340, past the last place that stays at this height, 369 −
  // 20 = 349, so letting go makes it fall.
  w.h.touchMove(345, 295);  // the ornament at 340, 290: outside the edge
  w.h.touchUp(345, 295);
  EXPECT_EQ(ornament->parent(), w.group("uiGroup")) << "falling in front";
  // The fall is about 60 units, or 120 ms, and so has ended by now.
  w.h.advance(200);
  EXPECT_NEAR(ornament->img->y, 60 + 140.f * 460 / 222, 0.01);
  // An ornament that lands on its first drop goes into grpOrnaments, but one that was placed
  // earlier remains in uiGroup after landing. Code that looks for ornaments in one group would
  // miss the others.
  EXPECT_EQ(ornament->parent(), w.group("uiGroup")) << "placed before: it stays in front";
}

TEST(Decorations, ANewLightsWrapOrTreeTopReplacesTheOneBefore) {
  DecorationWorld w;
  struct Case {
    int tab;
    const char* group;
    engine::Point centre;
    float scale;
  };
  // Each row gives the spot where the kind snaps and its final scale on the tree. The tree top
  // shares the ornaments' group and has no group of its own.
  for (const auto& c : {Case{2, "grpLight", {480, 320}, 0.6f}, Case{3, "grpWrap", {480, 320}, 0.7f},
                        Case{4, "grpOrnaments", {480, 60}, 0.625f}}) {
    w.chooseTab(c.tab);
    // Both drops are off the centre but within reach, so the position checked below can come only
    // from the snap.
    auto first = w.pull(0, {c.centre.x - 20, c.centre.y + 20});
    ASSERT_TRUE(first && first->isPlaced) << "tab " << c.tab;
    auto second = w.pull(1, {c.centre.x + 30, c.centre.y + 30});
    ASSERT_TRUE(first && second);
    // Checked before any time passes: the replacement happens in the drop itself, without a fall
    // for the old one.
    EXPECT_FALSE(first->isLive) << "tab " << c.tab << ": the first is gone at once";
    EXPECT_TRUE(second->isPlaced);
    EXPECT_EQ(second->parent(), w.group(c.group));
    EXPECT_FLOAT_EQ(second->img->x, c.centre.x);
    EXPECT_FLOAT_EQ(second->img->y, c.centre.y);
    EXPECT_FLOAT_EQ(second->img->xScale, c.scale) << "snapped, the shrink cancelled";
    // Waits longer than the longest shrink, 500 ms. A shrink still running would pull the lights
    // from 0.6 down to 0.13, and the second check would catch it.
    w.h.advance(600);
    EXPECT_FLOAT_EQ(second->img->xScale, c.scale);
  }
  EXPECT_EQ(w.s->decorations->currentLights->parent(), w.group("grpLight"));
  EXPECT_EQ(w.group("grpLight")->numChildren(), 1);
  EXPECT_EQ(w.group("grpWrap")->numChildren(), 1);
  EXPECT_EQ(w.group("grpOrnaments")->numChildren(), 1);
}

TEST(Decorations, LightsDraggedOffFallAwayAndDroppedBackSnapToTheCentre) {
  DecorationWorld w;
  w.chooseTab(2);
  // Item 4 is the first of the tinted copies in this tab, hence tint 0; item 5 carries tint 1.
  auto lights = w.pull(4, {500, 300});
  ASSERT_TRUE(lights);
  ASSERT_EQ(w.s->decorations->currentLights, lights);
  EXPECT_EQ(lights->img->fillColor(), tintColours[0]) << "the copy's tint travels with it";

  w.dragDecoration(lights, {470, 330});
  EXPECT_FLOAT_EQ(lights->img->x, 480) << "dropped inside the box: snaps back";
  EXPECT_FLOAT_EQ(lights->img->y, 320);
  EXPECT_EQ(w.s->decorations->currentLights, lights);

  // 230 is left of the box, which begins at 258, so the lights fall and are given up as the
  // current ones at once, not when they leave the screen.
  w.dragDecoration(lights, {230, 320});
  EXPECT_FALSE(w.s->decorations->currentLights) << "no lights on the tree";
  EXPECT_EQ(lights->parent(), w.group("uiGroup"));
  // From 320 to 690 is 370 units, or 740 ms. The two waits look at 720 ms and at 760 ms, on either
  // side of the end.
  w.h.advance(2 * (640 + 50 - 320) - 20);
  EXPECT_TRUE(lights->isLive);
  w.h.advance(40);
  EXPECT_FALSE(lights->isLive) << "gone below the screen";
}

TEST(Decorations, ADecorationCaughtWhileFallingStaysInTheFingerAndTheTreeKeepsOneLights) {
  DecorationWorld w;
  w.chooseTab(2);
  auto first = w.pull(0, {480, 320});
  w.dragDecoration(first, {230, 320});  // off the tree: it falls
  // The falling lights no longer count as being on the tree, which is what lets the next pull go
  // on without replacing them.
  ASSERT_FALSE(w.s->decorations->currentLights);
  auto second = w.pull(1, {480, 320});  // new lights go on meanwhile
  w.h.advance(100);
  // The falling lights' place is read rather than calculated; after 100 ms at even speed they are
  // about 50 units down, near 370.
  const auto caught = w.h.centreOf(first->img);
  w.h.touchDown(caught.x, caught.y);
  // In 300 ms a fall that went on would cover another 150 units, so an unchanged height shows that
  // the grab cancelled it.
  w.h.advance(300);
  EXPECT_NEAR(w.h.centreOf(first->img).y, caught.y, 0.01) << "the fall stops under the finger";
  // Moving 250 to the right brings the centre from 230 to 480, back inside the tree's box.
  w.h.touchMove(caught.x + 250, caught.y);
  w.h.touchUp(caught.x + 250, caught.y);
  EXPECT_TRUE(first->isLive);
  // The older lights win because they were dropped last; the order of dropping decides, not the
  // order in which they were made.
  EXPECT_FALSE(second->isLive) << "dropped back on the tree it replaces the lights there";
  EXPECT_EQ(w.s->decorations->currentLights, first);
  EXPECT_EQ(w.group("grpLight")->numChildren(), 1);
}

TEST(Decorations, TapsPutLightsWrapsAndTreeTopsOnTheTreeAndDropOrnamentsOff) {
  DecorationWorld w;
  w.tapItem(0);  // an ornament
  // The last child of uiGroup is the one in front, and the name tells a decoration from the box's
  // own parts there.
  EXPECT_EQ(w.group("uiGroup")->child(w.group("uiGroup")->numChildren() - 1)->name, "decoration")
      << "falling from the box";
  // 1400 ms is enough for the longest possible fall of 690 units.
  w.h.advance(2 * 700);
  EXPECT_EQ(w.group("grpOrnaments")->numChildren(), 0);
  EXPECT_NE(w.group("uiGroup")->child(w.group("uiGroup")->numChildren() - 1)->name, "decoration")
      << "it left the screen";

  w.chooseTab(2);
  // Item 5 shows frame 1 in the second tint: the tinted items reuse the first picture, so the
  // frame alone does not identify an item.
  w.tapItem(5);
  auto lights = w.s->decorations->currentLights;
  ASSERT_TRUE(lights);
  EXPECT_EQ(lights->img->frame(), 1);
  EXPECT_EQ(lights->img->fillColor(), tintColours[1]);
  EXPECT_FLOAT_EQ(lights->img->xScale, 0.6f);
  w.tapItem(1);
  EXPECT_FALSE(lights->isLive) << "a tap replaces the lights at once";
  EXPECT_EQ(w.s->decorations->currentLights->img->frame(), 2);

  w.chooseTab(3);
  // In the wraps' tab item 3 already has the first tint, whereas in the lights' tab that is item
  // 4; the offset between item and tint depends on the tab.
  w.tapItem(3);
  ASSERT_TRUE(w.s->decorations->currentWrap);
  EXPECT_EQ(w.s->decorations->currentWrap->img->fillColor(), tintColours[0]);

  w.chooseTab(4);
  w.tapItem(2);
  auto top = w.s->decorations->currentTreeTop;
  ASSERT_TRUE(top);
  EXPECT_FLOAT_EQ(top->img->x, 480);
  EXPECT_FLOAT_EQ(top->img->y, 60);
  EXPECT_EQ(top->parent(), w.group("grpOrnaments"));
}

TEST(Decorations, ATappedGiftGoesOnTheFloorUnderTheTreeAtARandomSpot) {
  DecorationWorld w;
  w.chooseTab(5);
  std::vector<std::pair<int, int>> asked;
  // The random source is replaced before the tap. It answers the top of each range, which puts the
  // gift at the far right and as deep as allowed.
  w.h.runtime().random().setSource([&](int lo, int hi) {
    asked.emplace_back(lo, hi);
    return hi;
  });
  w.tapItem(4);
  ASSERT_EQ(w.group("grpGift")->numChildren(), 1);
  auto gift = std::dynamic_pointer_cast<decoration>(w.group("grpGift")->child(0));
  ASSERT_TRUE(gift);
  EXPECT_TRUE(gift->isPlaced);
  EXPECT_EQ(gift->img->frame(), 5);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (std::pair{158, 790})) << "100 beyond the base either way";
  EXPECT_EQ(asked[1].first, 470) << "from 50 above the base line";
  // Gifts are drawn at scale 0.4, so half the drawn height is the picture's height × 0.4 / 2; the
  // draw's upper end has to leave that much room above the bottom edge of 640.
  EXPECT_LE(static_cast<float>(asked[1].second) + gift->img->height() * 0.4f / 2, 640.0f) << "on screen";
  EXPECT_FLOAT_EQ(gift->img->x, 790);
  EXPECT_FLOAT_EQ(gift->img->y, static_cast<float>(asked[1].second));
}

TEST(Decorations, AGiftDroppedHighLandsOnTheFloorAndOneInTheBandStaysPut) {
  DecorationWorld w;
  w.chooseTab(5);
  std::vector<std::pair<int, int>> landings;
  w.h.runtime().random().setSource([&](int lo, int hi) {
    // A lower end of −50 marks a landing draw. Other draws get their lowest value and are not
    // recorded, so they cannot disturb the count of landings.
    if (lo != -50) return lo;
    landings.emplace_back(lo, hi);
    return hi;  // as deep as a landing may go
  });
  auto high = w.pull(0, {400, 200});
  EXPECT_EQ(high->parent(), w.group("uiGroup"));
  // Landings end above 640, so the time for a fall down to 640 and 20 ms more covers whatever
  // depth was drawn.
  w.h.advance(2 * (640 - 200) + 20);
  EXPECT_TRUE(high->isPlaced);
  ASSERT_EQ(landings.size(), 1u);
  const float halfHeight = high->img->height() * 0.4f / 2;
  EXPECT_FLOAT_EQ(high->img->y, 520.0f + landings[0].second);
  EXPECT_LE(high->img->y + halfHeight, 640.0f) << "wholly above the screen's bottom edge";
  // The offset is a whole number, so rounding down may leave a gap of less than one unit above the
  // edge.
  EXPECT_GT(high->img->y + halfHeight, 639.0f) << "as deep as the visible floor allows";
  EXPECT_EQ(high->parent(), w.group("grpGift"));

  // The point (700, 600) is inside the floor band, so the gift keeps the exact spot of the drop
  // and draws nothing.
  auto kept = w.pull(1, {700, 600});
  EXPECT_FLOAT_EQ(kept->img->x, 700);
  EXPECT_FLOAT_EQ(kept->img->y, 600);
  EXPECT_EQ(kept->parent(), w.group("grpGift"));

  // 100 is left of the floor band's start at 158. The fall from 600 to 690 is 90 units, or 180 ms.
  auto away = w.pull(2, {100, 600});  // beside the floor
  w.h.advance(2 * 90 + 20);
  EXPECT_FALSE(away->isLive) << "falls off the screen";
}

TEST(Decorations, LeavingWhilePullingTakesTheItemAwayWithTheSceneAndLaterTouchesDoNothing) {
  DecorationWorld w;
  auto pulled = w.pull(0, {420, 300}, /*letGo=*/false);
  ASSERT_TRUE(pulled);
  // From here on the test holds the item only weakly, so it can later see whether the scene really
  // let go of it.
  std::weak_ptr<decoration> weak = pulled;
  pulled.reset();
  w.h.pressBack();
  w.h.touchMove(430, 310);
  w.h.touchUp(430, 310);
  // The item still exists while the scene is leaving, so the weak pointer can be locked here; it
  // only must not have been placed by the release.
  EXPECT_FALSE(weak.lock()->isPlaced) << "no drop once leaving has begun";
  const int before = w.s->view()->numChildren();
  const auto from = w.itemCentre(1);
  w.h.touchDown(from.x, from.y);
  w.h.touchMove(from.x - 30, from.y);
  w.h.touchUp(from.x - 30, from.y);
  EXPECT_EQ(w.s->view()->numChildren(), before) << "box items sleep too";
  // The fixture's own pointer has to go as well, or the scene and the pulled item would outlive
  // the transition.
  w.s.reset();
  w.h.advance(600);
  EXPECT_EQ(w.h.currentScene(), "menuScene");
  EXPECT_TRUE(weak.expired()) << "the pulled item went with the scene";
}

}  // namespace

namespace {

using namespace app::song3;
using song3_testing::Song3World;

// The scale at which a pulled item is made, the scale it shrinks to and the time that takes. In
// the table the first is twice the second for every kind.
struct ShrinkCase {
  const char* name;
  int tab;
  float madeScale, shrinkScale;
  double shrinkMs;
};

class DecorationShrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(DecorationShrink, APulledItemIsMadeLargeAndShrinksEvenlyToItsSize) {
  const auto& c = GetParam();
  Song3World w;
  auto scene = w.enterAndSettle();
  w.chooseTab(c.tab);
  w.showItem(0);
  const auto from = w.itemCentre(0);
  w.h.touchDown(from.x, from.y);
  // 20 sideways is past the limit of 12, so the item is made on this move and its shrink starts
  // now; the waits below count from here.
  w.h.touchMove(from.x - 20, from.y);
  auto pulled = scene->decorations->pulledItem;
  ASSERT_TRUE(pulled);
  EXPECT_FLOAT_EQ(pulled->img->xScale, c.madeScale);
  w.h.advance(c.shrinkMs / 2);
  // An even shrink is exactly in the middle at half time: an ornament has (1.5 + 0.75) / 2 = 1.125
  // after 200 ms. Any easing curve that is off the middle there would fail.
  EXPECT_NEAR(pulled->img->xScale, (c.madeScale + c.shrinkScale) / 2, 1e-4) << "half way at half time";
  EXPECT_NEAR(pulled->img->yScale, (c.madeScale + c.shrinkScale) / 2, 1e-4);
  // Stops 10 ms short of the end to show that the final size is not reached early; the next step
  // completes the time exactly.
  w.h.advance(c.shrinkMs / 2 - 10);
  EXPECT_GT(pulled->img->xScale, c.shrinkScale + 1e-4) << "not there before its time";
  w.h.advance(10);
  EXPECT_FLOAT_EQ(pulled->img->xScale, c.shrinkScale);
  EXPECT_FLOAT_EQ(pulled->img->yScale, c.shrinkScale);
  w.h.touchUp(from.x - 20, from.y);
}

INSTANTIATE_TEST_SUITE_P(Song3, DecorationShrink,
                         ::testing::Values(ShrinkCase{"Ornament", 1, 1.5f, 0.75f, 400},
                                           ShrinkCase{"Lights", 2, 0.26f, 0.13f, 500},
                                           ShrinkCase{"TreeWrap", 3, 0.3f, 0.15f, 500},
                                           ShrinkCase{"TreeTop", 4, 1.25f, 0.625f, 400},
                                           ShrinkCase{"Gift", 5, 0.8f, 0.4f, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// inQuad picks the expected curve and lands tells a decoration that stays from one that is
// removed. The target is 690 for those that leave the screen.
struct FallCase {
  const char* name;
  int tab;
  engine::Point drop;
  float targetY;
  bool inQuad;  // false: even speed
  bool lands;   // false: it leaves the screen
};

class DecorationFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(DecorationFall, FallsInFrontWithItsEasingForTwoMillisecondsPerUnit) {
  const auto& c = GetParam();
  Song3World w;
  auto scene = w.enterAndSettle();
  w.chooseTab(c.tab);
  // A falling gift lands on the base line (its draw from -50 answers 0).
  w.h.runtime().random().setSource([](int lo, int) { return lo == -50 ? 0 : lo; });
  auto d = w.pull(0, c.drop);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->parent(), scene->layout->uiGroup) << "in front of everything while it falls";
  // The time depends on the distance alone: from 300 to 690 is 390 units and 780 ms, whichever
  // easing is used.
  const double fallMs = 2 * (c.targetY - c.drop.y);
  // The expected height after a fraction of the time. From 300 to 690 at half time, even speed
  // gives 495, while the quadratic curve has covered only a quarter of the way and gives 397.5.
  auto at = [&](double fraction) {
    return c.drop.y + (c.targetY - c.drop.y) * (c.inQuad ? fraction * fraction : fraction);
  };
  w.h.advance(fallMs / 4);
  // Two samples, at a quarter and at half of the time, tell the curves apart; the end point alone
  // is the same for both.
  EXPECT_NEAR(d->img->y, at(0.25), 0.05);
  w.h.advance(fallMs / 4);
  EXPECT_NEAR(d->img->y, at(0.5), 0.05);
  EXPECT_FLOAT_EQ(d->img->x, c.drop.x) << "straight down";
  // Ten milliseconds before the end the item must still be there and above its target; the next 20
  // ms carry it just past the end.
  w.h.advance(fallMs / 2 - 10);
  EXPECT_TRUE(d->isLive);
  EXPECT_LT(d->img->y, c.targetY) << "not there before its time";
  w.h.advance(20);
  if (!c.lands) {
    EXPECT_FALSE(d->isLive) << "gone below the screen";
    EXPECT_FALSE(d->parent());
    return;
  }
  EXPECT_TRUE(d->isLive);
  EXPECT_FLOAT_EQ(d->img->y, c.targetY);
  // In these rows only ornaments and gifts land, so the tab is enough to choose the group they
  // move to from uiGroup.
  EXPECT_EQ(d->parent(), c.tab == 5 ? scene->layout->grpGift : scene->layout->grpOrnaments);
}

// The tree's tip at (480, 60), its base from 258 to 690 at 520; below the screen is 690.
INSTANTIATE_TEST_SUITE_P(
    Song3, DecorationFall,
    ::testing::Values(FallCase{"OrnamentOntoTheOutline", 1, {400, 30}, 60 + 80.f * 460 / 222, true, true},
                      FallCase{"OrnamentOffTheScreen", 1, {200, 300}, 690, true, false},
                      FallCase{"LightsOffTheScreen", 2, {200, 300}, 690, false, false},
                      FallCase{"TreeWrapOffTheScreen", 3, {200, 300}, 690, false, false},
                      FallCase{"TreeTopOffTheScreen", 4, {200, 300}, 690, true, false},
                      FallCase{"GiftOntoTheFloor", 5, {480, 100}, 520, false, true},
                      FallCase{"GiftOffTheScreen", 5, {100, 300}, 690, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Decorations, AGrabbedOrnamentOrGiftComesToTheFrontOfItsGroup) {
  Song3World w;
  auto scene = w.enterAndSettle();
  // The two drop points are 50 apart and both valid for their kind, so neither item falls and they
  // overlap at most in part.
  struct Case {
    int tab;
    engine::Point first, second;
    engine::GroupPtr group;
  };
  for (const auto& c : {Case{1, {430, 300}, {480, 300}, scene->layout->grpOrnaments},
                        Case{5, {430, 560}, {480, 560}, scene->layout->grpGift}}) {
    w.chooseTab(c.tab);
    auto back = w.pull(0, c.first);
    auto front = w.pull(1, c.second);
    // Outlasts the 400 ms and 500 ms shrinks; while still large, the front item could cover the
    // point touched next.
    w.h.advance(600);  // both shrunk to their size
    ASSERT_EQ(c.group->numChildren(), 2) << "tab " << c.tab;
    ASSERT_EQ(c.group->child(1), front);
    // 15 left of the back item's centre is 65 from the front one's, so the touch reaches the back
    // item.
    w.h.touchDown(c.first.x - 15, c.first.y);  // the part of the back one left uncovered
    EXPECT_EQ(c.group->child(1), back) << "tab " << c.tab << ": in front on the grab";
    // Lifted without a move, the item runs through the drop rule where it stands, and since that
    // is a valid place it stays put.
    w.h.touchUp(c.first.x - 15, c.first.y);
    EXPECT_FLOAT_EQ(back->img->x, c.first.x) << "let go where it was";
  }
}

TEST(Decorations, OnceLeavingHasBegunAPlacedDecorationCannotBeDragged) {
  Song3World w;
  auto scene = w.enterAndSettle();
  auto ornament = w.pull(0, {450, 300});
  ASSERT_TRUE(ornament && ornament->isPlaced);
  w.h.tap(scene->homeButton);
  // Had the drag worked, the ornament would have been let go at x = 200, beside the tree, and
  // fallen off the screen. Place and parent together show that neither the drag nor a drop took
  // effect.
  w.h.drag({450, 300}, {200, 300}, 100, 5);
  EXPECT_FLOAT_EQ(ornament->img->x, 450);
  EXPECT_FLOAT_EQ(ornament->img->y, 300);
  EXPECT_EQ(ornament->parent(), scene->layout->grpOrnaments) << "no drop, no fall";
}

}  // namespace
