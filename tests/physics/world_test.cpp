#include "engine/physics/world.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.hpp"

namespace engine::physics {
namespace {

// A menu-like sign: 375 x 318 hanging from a small static support 12 units below its top edge.
struct HangingSign {
  World world;
  std::shared_ptr<Body> support;
  std::shared_ptr<Body> sign;
  std::shared_ptr<PivotJoint> pivot;

  HangingSign() {
    world.setGravity({0.0f, 24.0f});
    world.start();
    sign = world.createBody({.position = {240, 160}, .shape = BoxShape{375, 318}, .isSensor = true});
    support = world.createBody(
        {.type = BodyType::Static, .position = {240, 160 - 159 + 12}, .shape = CircleShape{5}});
    pivot = world.createPivotJoint(*support, *sign, support->position());
  }

  void run(int ms) {
    for (int t = 0; t < ms; t += 16) world.step(16);
  }
};

TEST(PhysicsWorld, HangingBodySwingsAfterAnImpulseAndFallsWhenItsJointGoes) {
  HangingSign menu;
  ASSERT_TRUE(menu.pivot && menu.pivot->isLive());
  // The menu's impulses (1 to 2 N s on a 132 kg sign) move it by a fraction of a degree; a
  // larger push shows the swing plainly.
  menu.sign->applyLinearImpulse({150.0f, 0.0f}, menu.sign->position());

  float mostLeft = 0.0f, mostRight = 0.0f;
  for (int t = 0; t < 6000; t += 16) {
    menu.world.step(16);
    mostLeft = std::min(mostLeft, menu.sign->rotation());
    mostRight = std::max(mostRight, menu.sign->rotation());
    // It hangs: the pivot keeps its centre near home however it swings.
    ASSERT_NEAR(menu.sign->position().y, 160.0f, 5.0f);
  }
  EXPECT_LT(mostLeft, -3.0f) << "the swing goes both ways";
  EXPECT_GT(mostRight, 3.0f);

  menu.pivot->remove();
  EXPECT_FALSE(menu.pivot->isLive());
  EXPECT_EQ(menu.world.jointCount(), 0);
  const float yBefore = menu.sign->position().y;
  menu.run(1000);
  // Free fall for one second at 24 m/s^2 is 12 m, 360 content units.
  EXPECT_NEAR(menu.sign->position().y - yBefore, 360.0f, 20.0f);
}

TEST(PhysicsWorld, SensorFallsThroughASolidFloorButASolidBodyRestsOnIt) {
  World world;
  world.setGravity({0.0f, 24.0f});
  world.start();
  world.createBody({.type = BodyType::Static, .position = {0, 100}, .shape = BoxShape{1000, 20}});
  auto sensor = world.createBody({.position = {-100, 0}, .shape = BoxShape{40, 40}, .isSensor = true});
  auto solid = world.createBody({.position = {100, 0}, .shape = CircleShape{20}});
  for (int t = 0; t < 2000; t += 16) world.step(16);
  EXPECT_TRUE(sensor->isSensor());
  EXPECT_GT(sensor->position().y, 400.0f);
  EXPECT_NEAR(solid->position().y, 70.0f, 2.0f);  // radius 20 on a floor whose top is at 90
}

TEST(PhysicsWorld, DragJointPullsItsBodyTowardsAMovingTarget) {
  World world;
  world.setGravity({0.0f, 0.0f});
  world.start();
  auto box = world.createBody({.position = {100, 100}, .shape = BoxShape{50, 50}});
  auto drag = world.createDragJoint(*box, {110, 100});
  ASSERT_TRUE(drag);
  drag->setTarget({300, 100});
  EXPECT_FLOAT_EQ(drag->target().x, 300.0f);
  for (int t = 0; t < 500; t += 16) world.step(16);
  EXPECT_GT(box->position().x, 200.0f) << "half a second of pull moves it most of the way";
  for (int t = 0; t < 2000; t += 16) world.step(16);
  // The grabbed point (10 right of the centre) ends on the target.
  EXPECT_NEAR(box->position().x, 290.0f, 5.0f);
  EXPECT_NEAR(box->position().y, 100.0f, 5.0f);

  drag->remove();
  EXPECT_FALSE(drag->isLive());
  drag->remove();  // a second removal does nothing
  EXPECT_EQ(world.jointCount(), 0);
}

TEST(PhysicsWorld, PausedOrInactiveBodiesStandStill) {
  World world;
  world.setGravity({0.0f, 24.0f});
  auto body = world.createBody({.position = {0, 0}});
  world.step(1000);
  EXPECT_FLOAT_EQ(body->position().y, 0.0f) << "a new world starts paused";

  world.start();
  body->setActive(false);
  world.step(1000);
  EXPECT_FALSE(body->isActive());
  EXPECT_FLOAT_EQ(body->position().y, 0.0f);

  body->setActive(true);
  for (int t = 0; t < 500; t += 20) world.step(20);
  EXPECT_GT(body->position().y, 50.0f);
  world.pause();
  const float y = body->position().y;
  world.step(500);
  EXPECT_FLOAT_EQ(body->position().y, y);
}

TEST(PhysicsWorld, VelocitiesAndTransformsAreInContentUnitsAndDegrees) {
  World world;
  world.start();
  world.setGravity({0.0f, 0.0f});
  auto body = world.createBody({.position = {10, 20}, .rotation = 30.0f, .shape = CircleShape{10}});
  EXPECT_NEAR(body->rotation(), 30.0f, 1e-4);
  body->setLinearVelocity({60.0f, 0.0f});
  body->setAngularVelocity(90.0f);
  for (int t = 0; t < 1000; t += 20) world.step(20);
  EXPECT_NEAR(body->position().x, 70.0f, 0.5f);
  EXPECT_NEAR(body->rotation(), 120.0f, 0.5f);
  body->setTransform({0, 0}, 0.0f);
  EXPECT_FLOAT_EQ(body->position().x, 0.0f);
  // Density 1 over a circle of radius 1/3 m.
  EXPECT_NEAR(body->mass(), 3.14159f / 9.0f, 1e-3);
}

TEST(PhysicsWorld, RemovingABodyTakesItsJointsAndLeavesDeadHandles) {
  HangingSign menu;
  auto drag = menu.world.createDragJoint(*menu.sign, {240, 200});
  ASSERT_TRUE(drag);
  EXPECT_EQ(menu.world.jointCount(), 2);
  menu.sign->remove();
  EXPECT_FALSE(menu.sign->isLive());
  EXPECT_FALSE(menu.pivot->isLive());
  EXPECT_FALSE(drag->isLive());
  EXPECT_EQ(menu.world.jointCount(), 0);
  EXPECT_EQ(menu.world.bodyCount(), 1);
  drag->setTarget({0, 0});  // calls on dead handles do nothing
  EXPECT_FALSE(menu.world.createPivotJoint(*menu.support, *menu.sign, {0, 0}));
  EXPECT_FALSE(menu.world.createDragJoint(*menu.support, {0, 0})) << "static bodies cannot be dragged";
}

TEST(PhysicsWorld, HandlesOutliveTheirWorld) {
  std::shared_ptr<Body> body;
  std::shared_ptr<Joint> joint;
  {
    HangingSign menu;
    body = menu.sign;
    joint = menu.pivot;
  }
  EXPECT_FALSE(body->isLive());
  EXPECT_FALSE(joint->isLive());
  body->applyLinearImpulse({1, 0}, {0, 0});
  body->remove();
  joint->remove();
}

// Sizes Box2D refuses (its assertions end the program: a box of too small an area, a position or
// angle that is not a number) come from objects without a picture or a zero scale. Such a body
// gets the smallest size Box2D takes, with one log line, and falls like any other.
TEST(PhysicsWorld, ASizeOrPlaceBox2dRefusesIsMadeSafeWithALogLine) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    BodyOptions options;
  };
  const Case cases[] = {
      {"zero box", {.shape = BoxShape{0, 0}}},
      {"tiny box", {.shape = BoxShape{0.01f, 0.01f}}},
      {"thin box", {.shape = BoxShape{300, 0}}},
      {"negative box", {.shape = BoxShape{-20, 10}}},
      {"box not a number", {.shape = BoxShape{nan, 10}}},
      {"endless box", {.shape = BoxShape{infinity, 10}}},
      {"zero circle", {.shape = CircleShape{0}}},
      {"circle not a number", {.shape = CircleShape{nan}}},
      {"place not a number", {.position = {nan, 10}, .shape = BoxShape{10, 10}}},
      {"angle not a number", {.rotation = nan, .shape = BoxShape{10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    World world;
    world.setGravity({0, 24});
    world.start();
    auto body = world.createBody(c.options);
    ASSERT_TRUE(body && body->isLive());
    for (int frame = 0; frame < 30; ++frame) world.step(16);
    EXPECT_TRUE(std::isfinite(body->position().x) && std::isfinite(body->position().y));
    EXPECT_GT(body->position().y, 10) << "it falls";
    EXPECT_EQ(log.count("physics: "), 1);
  }
  // A body Box2D takes as it is says nothing.
  LogCapture log;
  World world;
  world.createBody({.shape = BoxShape{2, 2}});
  world.createBody({.shape = CircleShape{1}});
  EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace
}  // namespace engine::physics
