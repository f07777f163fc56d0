/*
 * Steps an AnimationState against the motion rig and checks the bone values, slot attachment and
 * completion callbacks that come out. Most tests start an animation with setAnimation, advance it
 * through Rig::run and then read the skeleton. Expected rotations are sums: the arm's setup
 * rotation of 10 plus the keyed angle, so "holdA" gives 50 and "holdB" gives 90. Completions are
 * read from the `completed` list, which the listener fills in call order.
 */
#include <gtest/gtest.h>

#include "tests/skeleton/rigs.hpp"

using namespace engine::skeleton;

namespace {

// A skeleton of the motion rig with its animation state.
struct Rig {
  // Declared first because members initialise in declaration order, and both the skeleton and the
  // state are built from it.
  std::shared_ptr<const SkeletonData> data = rigs::load(rigs::motionJson);
  Skeleton skeleton{data};
  AnimationState state{std::make_shared<AnimationStateData>(data)};
  std::vector<std::string> completed;

  // The listener captures `this`, so a Rig must stay where it was constructed: a copy or move
  // would leave the callback writing to the old object's list.
  Rig() {
    state.setCompleteListener(
        [this](const TrackEntry& entry) { completed.push_back(entry.animation().name); });
  }
  // Steps `count` times by `seconds`, applying after each step as the frame driver does.
  void run(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
      state.update(seconds);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
  }
  // Bone indices follow the order in the JSON: root 0, "arm" 1, "other" 2. The values are local to
  // the parent and include the setup pose.
  float arm() const { return skeleton.bones()[1].rotation; }
  float armX() const { return skeleton.bones()[1].x; }
  const Bone& other() const { return skeleton.bones()[2]; }
};

}  // namespace

TEST(AnimationState, CrossfadeHalfwayBlendsBothPoses) {
  Rig rig;
  rig.state.setAnimation(0, "holdA", true);
  rig.run(1, 0.1f);
  EXPECT_FLOAT_EQ(rig.arm(), 50);
  EXPECT_FLOAT_EQ(rig.other().x, 20);
  // Two steps of 0.1 out of 0.4 give a weight of 0.5, so the arm is at 10 + 40 * 0.5 + 80 * 0.5 =
  // 70 and "other" at half of (20, -8).
  rig.state.setAnimation(0, "holdB", true, 0.4f);
  rig.run(2, 0.1f);  // halfway through the crossfade
  EXPECT_NEAR(rig.arm(), 10 + (40 + 80) / 2.0f, 1e-4);
  // A bone only the old animation moved eases back towards its setup pose.
  EXPECT_NEAR(rig.other().x, 10, 1e-4);
  EXPECT_NEAR(rig.other().y, -4, 1e-4);
  rig.run(2, 0.1f);
  EXPECT_NEAR(rig.arm(), 90, 1e-4);
  EXPECT_NEAR(rig.other().x, 0, 1e-4);
  EXPECT_EQ(rig.state.current(0)->animation().name, "holdB");
}

TEST(AnimationState, DefaultMixAppliesAndAnEmptyTrackNeverFades) {
  Rig rig;
  rig.state.data().defaultMix = 0.2f;
  auto first = rig.state.setAnimation(0, "holdA", true);
  EXPECT_FLOAT_EQ(first->mixDuration(), 0);  // nothing to fade from
  rig.run(1, 0.05f);
  EXPECT_FLOAT_EQ(rig.arm(), 50);
  auto second = rig.state.setAnimation(0, "holdB", true);
  EXPECT_FLOAT_EQ(second->mixDuration(), 0.2f);
  rig.run(1, 0.05f);
  // One step of 0.05 out of 0.2 is a weight of 0.25: a quarter of the way from 50 to 90, which is
  // 60.
  EXPECT_NEAR(rig.arm(), 10 + 40 + 40 * 0.25f, 1e-4);
}

TEST(AnimationState, ChangingAgainMidCrossfadeDoesNotJump) {
  Rig rig;
  rig.state.setAnimation(0, "holdA", true);
  rig.run(1, 0.1f);
  rig.state.setAnimation(0, "holdB", true, 0.4f);
  rig.run(2, 0.1f);
  float before = rig.arm();  // 70
  rig.state.setAnimation(0, "stepped", true, 0.4f);
  // Applied without an update, so the new fade has not advanced yet and the pose must still be the
  // half-blended 70, not the 50 or 90 of either animation alone.
  rig.state.apply(rig.skeleton);
  EXPECT_NEAR(rig.arm(), before, 1e-4);
}

TEST(AnimationState, LoopingCallsBackAtTheEndOfEveryLoop) {
  Rig rig;
  rig.state.setAnimation(0, "cycle", true);
  // 0.25 is exact in binary, so steps 4, 8 and 12 land on the loop ends without rounding.
  rig.run(14, 0.25f);  // 3.5 loops of one second
  EXPECT_EQ(rig.completed, (std::vector<std::string>{"cycle", "cycle", "cycle"}));
  EXPECT_EQ(rig.state.current(0)->completedLoops(), 3);
  EXPECT_NEAR(rig.armX(), 15, 1e-4);  // half-way through the fourth loop
}

TEST(AnimationState, OnceHoldsItsLastPoseAndCallsBackOnce) {
  Rig rig;
  rig.state.setAnimation(0, "cycle", false);
  rig.run(30, 0.1f);
  EXPECT_EQ(rig.completed, (std::vector<std::string>{"cycle"}));
  EXPECT_NEAR(rig.armX(), 30, 1e-4);
  EXPECT_TRUE(rig.state.current(0)->isComplete());
}

TEST(AnimationState, ACallbackMayChangeTheAnimationAtOnce) {
  Rig rig;
  // Takes the place of the listener installed by Rig, so each name is pushed once. The name check
  // keeps "short" from restarting itself when it completes.
  rig.state.setCompleteListener([&](const TrackEntry& entry) {
    rig.completed.push_back(entry.animation().name);
    if (entry.animation().name == "cycle") rig.state.setAnimation(0, "short", false);
  });
  rig.state.setAnimation(0, "cycle", true);
  rig.run(1, 2.5f);  // crosses two loop ends in one step: the first one replaces the animation
  EXPECT_EQ(rig.completed, (std::vector<std::string>{"cycle"}));
  EXPECT_EQ(rig.state.current(0)->animation().name, "short");
  // The 1.5 seconds left of the big step are not spent on "short"; that would have put x at 6.
  EXPECT_NEAR(rig.armX(), 0, 1e-4);  // the new animation starts from its beginning
  rig.run(5, 0.1f);
  EXPECT_EQ(rig.completed, (std::vector<std::string>{"cycle", "short"}));
  EXPECT_NEAR(rig.armX(), 6, 1e-4);
}

TEST(AnimationState, FrozenStateStandsStillUntilResumed) {
  Rig rig;
  rig.state.setAnimation(0, "cycle", true);
  rig.run(2, 0.25f);
  rig.state.setFrozen(true);
  // Two seconds would cross two loop ends if they counted.
  rig.run(8, 0.25f);
  EXPECT_NEAR(rig.armX(), 15, 1e-4);
  EXPECT_TRUE(rig.completed.empty());
  rig.state.setFrozen(false);
  // Brings the cycle to exactly one second, where a loop shows its first key again (x 0, not 30)
  // and reports completion.
  rig.run(2, 0.25f);
  EXPECT_NEAR(rig.armX(), 0, 1e-4);
  EXPECT_EQ(rig.completed.size(), 1u);
}

TEST(AnimationState, AttachmentKeysSwapAndReplacedAnimationsGiveTheSlotBack) {
  Rig rig;
  auto shown = [&] {
    const auto& attachment = rig.skeleton.slots()[0].attachment;
    return attachment ? attachment->name : std::string("none");
  };
  rig.state.setAnimation(0, "swap", false);
  rig.run(1, 0.1f);
  EXPECT_EQ(shown(), "fist");
  // Now at 0.6 seconds, past the null key at 0.5 that empties the slot.
  rig.run(5, 0.1f);
  EXPECT_EQ(shown(), "none");
  rig.state.setAnimation(0, "cycle", true);
  rig.run(1, 0.1f);
  EXPECT_EQ(shown(), "hand");  // the setup attachment again
}

TEST(AnimationState, HigherTracksOverrideLowerOnes) {
  Rig rig;
  rig.state.setAnimation(0, "holdA", true);
  rig.state.setAnimation(1, "holdB", true);
  rig.run(1, 0.1f);
  // The upper track replaces the angle; adding both would give 10 + 40 + 80 = 130.
  EXPECT_FLOAT_EQ(rig.arm(), 90);
  EXPECT_FLOAT_EQ(rig.other().x, 20);  // not keyed on track 1
  rig.state.clearTrack(1);
  rig.run(1, 0.1f);
  EXPECT_FLOAT_EQ(rig.arm(), 50);
}

TEST(AnimationState, UnknownNamesAndTracksAreErrors) {
  Rig rig;
  try {
    rig.state.setAnimation(0, "dance", true);
    FAIL();
  } catch (const SkeletonError& error) {
    EXPECT_STREQ(error.what(), "rig.json: animation 'dance' not found");
  }
  EXPECT_THROW(rig.state.setAnimation(-1, "cycle", true), SkeletonError);
  EXPECT_THROW(rig.state.setAnimation(AnimationState::maxTracks, "cycle", true), SkeletonError);
  EXPECT_THROW(rig.state.data().setMix("cycle", "dance", 1), SkeletonError);
  // rigs::load gives both rigs the same file name, so the refusal cannot rest on that name.
  Skeleton stranger(rigs::load(rigs::chainJson));
  EXPECT_THROW(rig.state.apply(stranger), SkeletonError);
}
