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

struct DecorationWorld : Song3World {
  std::shared_ptr<app::song3Scene> s = enterAndSettle();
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
  w.h.touchMove(from.x - 12, from.y + 12);
  EXPECT_FALSE(w.s->decorations->pulledItem) << "12 each way is not yet a pull";
  w.h.touchMove(from.x - 13, from.y + 12);
  auto pulled = w.s->decorations->pulledItem;
  ASSERT_TRUE(pulled);
  EXPECT_EQ(pulled->what, kind::ornament);
  EXPECT_EQ(pulled->img->frame(), 3);
  EXPECT_FLOAT_EQ(pulled->img->xScale, 1.5f);
  EXPECT_EQ(pulled->parent(), w.s->view()) << "in front of everything while pulled";
  EXPECT_EQ(w.s->view()->indexOf(pulled.get()), w.s->view()->numChildren() - 1);
  EXPECT_FALSE(w.h.runtime().input().hasTouchListener(pulled->img.get())) << "no handler until placed";
  w.h.advance(400);
  EXPECT_NEAR(pulled->img->xScale, 0.75f, 0.001);
  w.h.touchMove(500, 300);
  EXPECT_FLOAT_EQ(pulled->img->x, 500);
  EXPECT_FLOAT_EQ(pulled->img->y, 300);
  w.h.touchUp(500, 300);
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
  w.h.touchMove(from.x - 12, from.y - 13);
  EXPECT_FALSE(w.s->decorations->pulledItem);
  EXPECT_TRUE(w.s->layout->itemBox->isDragging());
  w.h.advance(20);
  w.h.touchMove(from.x - 40, from.y - 113);
  EXPECT_NEAR(w.s->itemBox->position(), -100, 0.5) << "the box follows the finger from the hand-over";
  EXPECT_FALSE(w.s->decorations->pulledItem) << "the box keeps the touch";
  w.h.touchUp(from.x - 40, from.y - 113);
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
  w.h.advance(2 * 700 + 50);  // the longest fall
  if (std::string(c.endGroup).empty()) {
    EXPECT_FALSE(ornament->isLive);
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
  w.h.touchDown(455, 305);  // 5 off its centre
  w.h.touchMove(405, 255);
  EXPECT_FLOAT_EQ(ornament->img->x, 400);
  EXPECT_FLOAT_EQ(ornament->img->y, 250);
  w.h.touchMove(345, 295);  // the ornament at 340, 290: outside the edge
  w.h.touchUp(345, 295);
  EXPECT_EQ(ornament->parent(), w.group("uiGroup")) << "falling in front";
  w.h.advance(200);
  EXPECT_NEAR(ornament->img->y, 60 + 140.f * 460 / 222, 0.01);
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
  for (const auto& c : {Case{2, "grpLight", {480, 320}, 0.6f}, Case{3, "grpWrap", {480, 320}, 0.7f},
                        Case{4, "grpOrnaments", {480, 60}, 0.625f}}) {
    w.chooseTab(c.tab);
    auto first = w.pull(0, {c.centre.x - 20, c.centre.y + 20});
    ASSERT_TRUE(first && first->isPlaced) << "tab " << c.tab;
    auto second = w.pull(1, {c.centre.x + 30, c.centre.y + 30});
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->isLive) << "tab " << c.tab << ": the first is gone at once";
    EXPECT_TRUE(second->isPlaced);
    EXPECT_EQ(second->parent(), w.group(c.group));
    EXPECT_FLOAT_EQ(second->img->x, c.centre.x);
    EXPECT_FLOAT_EQ(second->img->y, c.centre.y);
    EXPECT_FLOAT_EQ(second->img->xScale, c.scale) << "snapped, the shrink cancelled";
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
  auto lights = w.pull(4, {500, 300});
  ASSERT_TRUE(lights);
  ASSERT_EQ(w.s->decorations->currentLights, lights);
  EXPECT_EQ(lights->img->fillColor(), tintColours[0]) << "the copy's tint travels with it";

  w.dragDecoration(lights, {470, 330});
  EXPECT_FLOAT_EQ(lights->img->x, 480) << "dropped inside the box: snaps back";
  EXPECT_FLOAT_EQ(lights->img->y, 320);
  EXPECT_EQ(w.s->decorations->currentLights, lights);

  w.dragDecoration(lights, {230, 320});
  EXPECT_FALSE(w.s->decorations->currentLights) << "no lights on the tree";
  EXPECT_EQ(lights->parent(), w.group("uiGroup"));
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
  ASSERT_FALSE(w.s->decorations->currentLights);
  auto second = w.pull(1, {480, 320});  // new lights go on meanwhile
  w.h.advance(100);
  const auto caught = w.h.centreOf(first->img);
  w.h.touchDown(caught.x, caught.y);
  w.h.advance(300);
  EXPECT_NEAR(w.h.centreOf(first->img).y, caught.y, 0.01) << "the fall stops under the finger";
  w.h.touchMove(caught.x + 250, caught.y);
  w.h.touchUp(caught.x + 250, caught.y);
  EXPECT_TRUE(first->isLive);
  EXPECT_FALSE(second->isLive) << "dropped back on the tree it replaces the lights there";
  EXPECT_EQ(w.s->decorations->currentLights, first);
  EXPECT_EQ(w.group("grpLight")->numChildren(), 1);
}

TEST(Decorations, TapsPutLightsWrapsAndTreeTopsOnTheTreeAndDropOrnamentsOff) {
  DecorationWorld w;
  w.tapItem(0);  // an ornament
  EXPECT_EQ(w.group("uiGroup")->child(w.group("uiGroup")->numChildren() - 1)->name, "decoration")
      << "falling from the box";
  w.h.advance(2 * 700);
  EXPECT_EQ(w.group("grpOrnaments")->numChildren(), 0);
  EXPECT_NE(w.group("uiGroup")->child(w.group("uiGroup")->numChildren() - 1)->name, "decoration")
      << "it left the screen";

  w.chooseTab(2);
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
  EXPECT_LE(static_cast<float>(asked[1].second) + gift->img->height() * 0.4f / 2, 640.0f) << "on screen";
  EXPECT_FLOAT_EQ(gift->img->x, 790);
  EXPECT_FLOAT_EQ(gift->img->y, static_cast<float>(asked[1].second));
}

TEST(Decorations, AGiftDroppedHighLandsOnTheFloorAndOneInTheBandStaysPut) {
  DecorationWorld w;
  w.chooseTab(5);
  w.h.runtime().random().setSource([](int lo, int hi) { return lo == -50 && hi == 150 ? 150 : lo; });
  auto high = w.pull(0, {400, 200});
  EXPECT_EQ(high->parent(), w.group("uiGroup"));
  w.h.advance(2 * (670 - 200) + 20);
  EXPECT_TRUE(high->isPlaced);
  EXPECT_FLOAT_EQ(high->img->y, 670) << "150 below the base line";
  EXPECT_EQ(high->parent(), w.group("grpGift"));

  auto kept = w.pull(1, {700, 600});
  EXPECT_FLOAT_EQ(kept->img->x, 700);
  EXPECT_FLOAT_EQ(kept->img->y, 600);
  EXPECT_EQ(kept->parent(), w.group("grpGift"));

  auto away = w.pull(2, {100, 600});  // beside the floor
  w.h.advance(2 * 90 + 20);
  EXPECT_FALSE(away->isLive) << "falls off the screen";
}

TEST(Decorations, LeavingWhilePullingTakesTheItemAwayWithTheSceneAndLaterTouchesDoNothing) {
  DecorationWorld w;
  auto pulled = w.pull(0, {420, 300}, /*letGo=*/false);
  ASSERT_TRUE(pulled);
  std::weak_ptr<decoration> weak = pulled;
  pulled.reset();
  w.h.pressBack();
  w.h.touchMove(430, 310);
  w.h.touchUp(430, 310);
  EXPECT_FALSE(weak.lock()->isPlaced) << "no drop once leaving has begun";
  const int before = w.s->view()->numChildren();
  const auto from = w.itemCentre(1);
  w.h.touchDown(from.x, from.y);
  w.h.touchMove(from.x - 30, from.y);
  w.h.touchUp(from.x - 30, from.y);
  EXPECT_EQ(w.s->view()->numChildren(), before) << "box items sleep too";
  w.s.reset();
  w.h.advance(600);
  EXPECT_EQ(w.h.currentScene(), "menuScene");
  EXPECT_TRUE(weak.expired()) << "the pulled item went with the scene";
}

}  // namespace
