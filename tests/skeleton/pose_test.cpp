#include <gtest/gtest.h>

#include <cmath>

#include "tests/skeleton/rigs.hpp"

using namespace engine::skeleton;

namespace {

// Poses a fresh skeleton with one animation at one time.
Skeleton posed(const char* json, const char* animation, float time, bool flipY = false) {
  auto data = rigs::load(json);
  Skeleton skeleton(data);
  skeleton.setFlip(false, flipY);
  AnimationState state(std::make_shared<AnimationStateData>(data));
  state.setAnimation(0, animation, false);
  state.update(time);
  state.apply(skeleton);
  skeleton.updateWorldTransform();
  return skeleton;
}

float armRotation(const char* animation, float time) {
  return posed(rigs::motionJson, animation, time).bones()[1].rotation;
}

}  // namespace

TEST(Pose, ThreeBoneChainWorldTransformsAtAKnownTime) {
  // Halfway through "bend" the lower bone turns by 45: upper points up (+y), lower at 45°.
  Skeleton skeleton = posed(rigs::chainJson, "bend", 0.5f);
  const Bone& lower = *skeleton.findBone("lower");
  const Bone& tip = *skeleton.findBone("tip");
  EXPECT_NEAR(lower.worldX, 0, 1e-4);
  EXPECT_NEAR(lower.worldY, 10, 1e-4);
  const float h = 5 * std::sqrt(0.5f);
  EXPECT_NEAR(tip.worldX, h, 1e-4);
  EXPECT_NEAR(tip.worldY, 10 + h, 1e-4);
  EXPECT_NEAR(tip.a, std::sqrt(0.5f), 1e-5);  // local +x of the tip points along 45°
  EXPECT_NEAR(tip.c, std::sqrt(0.5f), 1e-5);

  // Flipped for a y-down screen, every y mirrors and the picture keeps its handedness.
  Skeleton flipped = posed(rigs::chainJson, "bend", 0.5f, true);
  EXPECT_NEAR(flipped.findBone("tip")->worldX, h, 1e-4);
  EXPECT_NEAR(flipped.findBone("tip")->worldY, -(10 + h), 1e-4);
}

TEST(Pose, SetupPoseBeforeAnyAnimation) {
  Skeleton skeleton(rigs::load(rigs::chainJson));
  EXPECT_NEAR(skeleton.findBone("tip")->worldX, 5, 1e-4);
  EXPECT_NEAR(skeleton.findBone("tip")->worldY, 10, 1e-4);
  ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
  EXPECT_EQ(skeleton.slots()[0].attachment->regionName, "a");
}

TEST(Pose, SteppedKeysHoldUntilTheNextKey) {
  EXPECT_FLOAT_EQ(armRotation("stepped", 0), 10 + 10);
  EXPECT_FLOAT_EQ(armRotation("stepped", 0.99f), 10 + 10);
  EXPECT_FLOAT_EQ(armRotation("stepped", 1), 10 + 50);
  EXPECT_FLOAT_EQ(armRotation("stepped", 7), 10 + 50);  // held after the end
}

TEST(Pose, BezierKeysFollowTheCurve) {
  // Control points at a third and two thirds make x(s) = s and y(s) = 3s² - 2s³.
  for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f})
    EXPECT_NEAR(armRotation("smooth", t), 10 + 100 * (3 * t * t - 2 * t * t * t), 1e-3) << "at " << t;
}

TEST(Pose, BezierWithFlatEndsStaysMonotonic) {
  Curve curve = Curve::bezier(1, 0, 0, 1);  // x stalls mid-way: the value jumps there
  float previous = 0;
  for (int i = 1; i <= 100; ++i) {
    float value = curve.apply(static_cast<float>(i) / 100);
    EXPECT_GE(value, previous - 1e-5f);
    previous = value;
  }
  EXPECT_NEAR(curve.apply(0.5f), 0.5f, 1e-4);
  EXPECT_NEAR(previous, 1, 1e-5);
}

TEST(Pose, BonesKeyedAlikeEachFollowTheirOwnCurve) {
  // Same key times on every bone, different eases (and one ease twice, once on other times):
  // whatever one bone's curve gives must not leak into the next bone's.
  const char* json = R"({
    "bones": [ {"name": "root"}, {"name": "inOut", "parent": "root"}, {"name": "out", "parent": "root"},
               {"name": "straight", "parent": "root"}, {"name": "inOutAgain", "parent": "root"},
               {"name": "later", "parent": "root"} ],
    "animations": {"move": {"bones": {
      "inOut": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]}, {"time": 1, "angle": 100}]},
      "out": {"rotate": [{"time": 0, "angle": 0, "curve": [0, 0, 0.58, 1]}, {"time": 1, "angle": 100}]},
      "straight": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]},
      "inOutAgain": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]}, {"time": 1, "angle": 100}]},
      "later": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0, "curve": [0.42, 0, 0.58, 1]},
                           {"time": 1.5, "angle": 100}]}}}}
  })";
  const Curve inOut = Curve::bezier(0.42f, 0, 0.58f, 1), out = Curve::bezier(0, 0, 0.58f, 1);
  for (float t : {0.2f, 0.7f}) {
    Skeleton skeleton = posed(json, "move", t);
    auto rotation = [&](const char* bone) { return skeleton.findBone(bone)->rotation; };
    EXPECT_NEAR(rotation("inOut"), 100 * inOut.apply(t), 1e-4) << "at " << t;
    EXPECT_NEAR(rotation("out"), 100 * out.apply(t), 1e-4) << "at " << t;
    EXPECT_NEAR(rotation("straight"), 100 * t, 1e-4) << "at " << t;
    EXPECT_NEAR(rotation("inOutAgain"), 100 * inOut.apply(t), 1e-4) << "at " << t;
    EXPECT_NEAR(rotation("later"), t <= 0.5f ? 0 : 100 * inOut.apply(t - 0.5f), 1e-4) << "at " << t;
  }
  EXPECT_GT(std::fabs(out.apply(0.2f) - inOut.apply(0.2f)), 0.1f);  // the eases really differ there
}

TEST(Pose, RegionQuadFollowsItsBone) {
  // The chain's tip carries an 8 x 8 dot centred on it; at 45° its corners turn with it.
  Skeleton skeleton = posed(rigs::chainJson, "bend", 0.5f);
  const Bone& tip = *skeleton.findBone("tip");
  const RegionAttachment& dot = *skeleton.slots()[0].attachment;
  float x, y;
  tip.localToWorld(dot.corners[4], dot.corners[5], x, y);  // top-right (4, 4) → 45° up
  EXPECT_NEAR(x, tip.worldX, 1e-4);
  EXPECT_NEAR(y, tip.worldY + 4 * std::sqrt(2.0f), 1e-4);
}

TEST(Skins, ASlotShowsTheNewSkinsAttachmentOfItsSetupName) {
  auto data = rigs::load(rigs::dressJson);
  Skeleton skeleton(data);
  auto region = [&](const char* slot) {
    const Slot* s = skeleton.findSlot(slot);
    return s->attachment ? s->attachment->regionName : std::string("none");
  };
  EXPECT_EQ(region("face"), "a");  // the default skin serves without a skin
  EXPECT_EQ(region("hat"), "none");
  skeleton.setSkin("hat1");
  EXPECT_EQ(region("hat"), "c");
  EXPECT_EQ(region("scarf"), "none");
  skeleton.setSkin("scarf1");  // has no hat: the hat stays as it is
  EXPECT_EQ(region("hat"), "c");
  EXPECT_EQ(region("scarf"), "b");

  auto combined = std::make_shared<Skin>("combinedSkin");
  combined->addAll(*data->findSkin("hat2"));
  combined->addAll(*data->findSkin("scarf1"));
  skeleton.setSkin(combined);
  EXPECT_EQ(region("hat"), "c2");
  EXPECT_EQ(region("scarf"), "b");
  EXPECT_EQ(region("face"), "a");

  EXPECT_THROW(skeleton.setSkin("hat9"), SkeletonError);
  EXPECT_THROW(skeleton.setAttachment("hat", "feather"), SkeletonError);
  skeleton.setAttachment("hat", "");
  EXPECT_EQ(region("hat"), "none");
}

TEST(Pose, ColourKeysTintTheSlot) {
  Skeleton skeleton = posed(rigs::motionJson, "fade", 0.25f);
  EXPECT_NEAR(skeleton.slots()[0].color.a, 0.75f, 1e-5);
  EXPECT_NEAR(skeleton.slots()[0].color.g, 0.75f, 1e-5);
}
