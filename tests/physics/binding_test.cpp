/*
 * Checks the tie between display objects and their physics bodies in both directions: stepping the
 * runtime moves the sign with its body, and placing the sign moves the body. The fixture hangs the
 * sign from a static support by a pivot joint and hands Physics the runtime's frames, so
 * runtime.advance also drives the physics. Tests then push, free, place or drag the sign from that
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::physics {
namespace {

// A sign on a support, as the menu hangs it: the display objects move with their bodies.
struct HangingSignOnStage : testing::Test {
  Runtime runtime;
  Physics physics{runtime.frames()};
  RectPtr sign = Rect::create(375, 318);
  CirclePtr support = Circle::create(5);
  std::shared_ptr<PivotJoint> joint;

  void SetUp() override {
    runtime.stage()->insert(sign);
    runtime.stage()->insert(support);
    physics.start();
    physics.setGravity(0, 24);
    sign->x = 240;
    sign->y = 160;
    support->x = 240;
    // The sign's top edge is at 160 - 318 / 2 = 1, so the pivot sits at 13.
    support->y = 160 - 159 + 12;
    physics.addBody(sign, {.isSensor = true});
    physics.addBody(support, {.type = BodyType::Static});
    joint = physics.newPivotJoint(*support, *sign, support->x, support->y);
  }
};

TEST_F(HangingSignOnStage, TheObjectSwingsWithItsBodyAndFallsWhenTheJointGoes) {
  ASSERT_TRUE(joint);
  // At 30 units to the metre the sign is 375 / 30 = 12.5 m by 318 / 30 = 10.6 m; density 1 makes
  // that 132.5 kg.
  EXPECT_NEAR(physics.bodyOf(*sign)->mass(), 12.5f * 10.6f, 0.01f);
  physics.bodyOf(*sign)->applyLinearImpulse({150, 0}, {sign->x, sign->y});
  runtime.advance(500);
  EXPECT_GT(sign->x, 240.5f) << "pushed right";
  EXPECT_LT(sign->rotation, -1.0f) << "turning about the pivot above it";
  EXPECT_FLOAT_EQ(support->x, 240.0f) << "the support stays";

  joint->remove();
  const float y = sign->y;
  runtime.advance(1000);
  EXPECT_GT(sign->y - y, 300.0f);
}

TEST_F(HangingSignOnStage, PlacingTheObjectMovesItsBodyAndAGoneObjectTakesItsBody) {
  auto body = physics.bodyOf(*sign);
  body->setActive(false);
  sign->x = 720;
  sign->y = 480;
  sign->rotation = 0;
  runtime.advance(100);
  EXPECT_FLOAT_EQ(body->position().x, 720.0f);
  EXPECT_FLOAT_EQ(sign->y, 480.0f) << "an inactive body does not move its object";

  // A centred circle anchored at its top-left keeps its body on the circle's centre.
  auto ball = Circle::create(10);
  ball->anchorX = ball->anchorY = 0;
  ball->x = 100;
  ball->y = 100;
  runtime.stage()->insert(ball);
  auto ballBody = physics.addBody(ball);
  EXPECT_FLOAT_EQ(ballBody->position().x, 110.0f);
  runtime.advance(500);
  // The anchor offset of 10 has to come off again on the way back, or x would read 110.
  EXPECT_FLOAT_EQ(ball->x, 100.0f);
  EXPECT_GT(ball->y, 150.0f);

  ball->removeSelf();
  ball.reset();
  runtime.advance(16);
  EXPECT_FALSE(ballBody->isLive());
  EXPECT_EQ(physics.world().bodyCount(), 2);
}

TEST_F(HangingSignOnStage, SignsHungAgainWhereTheAppPutsThemStayThere) {
  // Dropped off the screen, then put back home and hung in the same frame.
  joint->remove();
  runtime.advance(2000);
  ASSERT_GT(sign->y, 1000.0f);
  sign->x = 240;
  sign->y = 160;
  sign->rotation = 0;
  auto body = physics.bodyOf(*sign);
  body->setLinearVelocity({0, 0});
  body->setAngularVelocity(0);
  // No frame runs between the placing above and this call, so the joint has to be built from the
  // sign's new place and not from where its body fell to.
  joint = physics.newPivotJoint(*support, *sign, support->x, support->y);
  runtime.advance(1000);
  EXPECT_NEAR(sign->x, 240.0f, 1.0f);
  EXPECT_NEAR(sign->y, 160.0f, 1.0f);
}

TEST_F(HangingSignOnStage, ADragJointPullsTheSignTowardsTheFinger) {
  auto drag = physics.newDragJoint(*sign, 240, 250);
  ASSERT_TRUE(drag);
  EXPECT_FALSE(physics.newDragJoint(*support, 240, 13)) << "a static support cannot be dragged";
  // From the pivot at (240, 13) the target lies 160 right and 237 down, about 34 degrees off the
  // vertical. The centre, 147 below the pivot, would then shift by about 82, to 322.
  drag->setTarget({400, 250});
  runtime.advance(1000);
  EXPECT_GT(sign->x, 300.0f);
  EXPECT_LT(sign->rotation, -10.0f);
  drag->remove();
  physics.pause();
  const float x = sign->x;
  runtime.advance(500);
  EXPECT_FLOAT_EQ(sign->x, x) << "paused";
}

}  // namespace
}  // namespace engine::physics
