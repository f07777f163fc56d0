#include <gtest/gtest.h>

#include "engine/display/display.hpp"

using namespace engine;

namespace {

// Anchors, nesting, scale and rotation all meet in the content transform.
TEST(DisplayTree, ContentBoundsFollowAnchorsScaleAndParents) {
  auto root = Group::create();
  auto group = root->add(Group::create());
  group->x = 100;
  group->y = 50;
  group->xScale = 2;
  auto rect = group->add(Rect::create(40, 20));
  rect->x = 10;
  Bounds b = rect->contentBounds();
  EXPECT_FLOAT_EQ(b.xMin, 100 + 2 * (10 - 20));
  EXPECT_FLOAT_EQ(b.xMax, 100 + 2 * (10 + 20));
  EXPECT_FLOAT_EQ(b.yMin, 40);
  EXPECT_FLOAT_EQ(b.yMax, 60);

  rect->anchorX = 0;
  rect->anchorY = 0;
  EXPECT_FLOAT_EQ(rect->contentBounds().xMin, 120);
  EXPECT_FLOAT_EQ(rect->contentBounds().yMin, 50);

  rect->rotation = 90;
  Point p = rect->localToContent(40, 0);  // the far end of the top edge swings down
  EXPECT_NEAR(p.x, 120, 1e-4);
  EXPECT_NEAR(p.y, 90, 1e-4);
  Point back = rect->contentToLocal(p);
  EXPECT_NEAR(back.x, 40, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(DisplayTree, InsertOrderToFrontToBackAndRemoveSelf) {
  auto g = Group::create();
  auto a = g->add(Rect::create(1, 1));
  auto b = g->add(Rect::create(1, 1));
  auto c = g->add(Rect::create(1, 1));
  g->insert(0, c);
  EXPECT_EQ(g->child(0), c);
  EXPECT_EQ(g->child(2), b);
  a->toFront();
  EXPECT_EQ(g->child(2), a);
  b->toBack();
  EXPECT_EQ(g->child(0), b);
  c->removeSelf();
  EXPECT_EQ(g->numChildren(), 2);
  EXPECT_EQ(c->parent(), nullptr);
  // Moving a child between groups takes it out of the first.
  auto other = Group::create();
  other->insert(a);
  EXPECT_EQ(g->numChildren(), 1);
  EXPECT_EQ(a->parent(), other);
}

TEST(DisplayTree, AnchorChildrenPlacesChildrenAboutTheGroupAnchor) {
  auto g = Group::create();
  auto r = g->add(Rect::create(100, 50));
  r->anchorX = r->anchorY = 0;  // children box 0..100 × 0..50
  g->anchorChildren = true;
  g->anchorX = 0.5f;
  g->anchorY = 1.0f;
  Bounds b = g->contentBounds();
  EXPECT_FLOAT_EQ(b.xMin, -50);
  EXPECT_FLOAT_EQ(b.yMax, 0);
  g->anchorChildren = false;
  EXPECT_FLOAT_EQ(g->contentBounds().xMin, 0);
}

// A round picker button: a ring of radius 60 with a stroke of 6 and a picture inside. Its
// group measures 126 (diameter plus stroke), while the ring itself keeps its 120.
TEST(DisplayTree, StrokesCountInTheBoundsOfWhatHoldsThem) {
  auto button = Group::create();
  auto ring = button->add(Circle::create(60));
  ring->strokeWidth = 6;
  button->add(Rect::create(90, 60));
  EXPECT_FLOAT_EQ(ring->width(), 120);
  EXPECT_FLOAT_EQ(button->height(), 126);
  EXPECT_FLOAT_EQ(ring->contentBounds().xMin, -63);
  ring->strokeWidth = 12;  // the highlight
  EXPECT_FLOAT_EQ(button->width(), 132);
  // A group anchored at its top-left corner puts the stroke's outer edge there.
  button->anchorChildren = true;
  button->anchorX = button->anchorY = 0;
  EXPECT_FLOAT_EQ(button->contentBounds().xMin, 0);
  EXPECT_FLOAT_EQ(ring->localToContent(0, 0).x, 66);
}

TEST(DisplayTree, NamedPropertiesIncludeDeclaredOnes) {
  auto r = Rect::create(10, 20);
  EXPECT_TRUE(r->setProperty("width", 30));
  EXPECT_FLOAT_EQ(r->width(), 30);
  EXPECT_EQ(r->getProperty("height"), 20);
  EXPECT_FALSE(r->getProperty("fold").has_value());
  double fold = 0;
  r->declareProperty(
      "fold", [&] { return fold; }, [&](double v) { fold = v; });
  EXPECT_TRUE(r->setProperty("fold", 0.25));
  EXPECT_EQ(fold, 0.25);
  EXPECT_FALSE(r->setProperty("nothing", 1));
}

}  // namespace
