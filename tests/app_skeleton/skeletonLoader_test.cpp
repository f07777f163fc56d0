/*
 * Runs the skeleton loader through whole cycles of loading, playing, changing and removing on a
 * fake engine that keeps its files in memory and moves time on when a test asks for frames. The
 * fixture fills the file table and hands the loader its binding; a test then loads the small
 * walker rig into `scene`, steps frames, and reads the outcome from the returned handle: bone
 * positions, track time, the group in the scene. The loader shares ownership of the handles it
 * lists, so a test can drop its own pointer or keep one past removal. The last test repeats the
 * path on real runtimes with files on disk.
 */
#include "app/libs/skeletonLoader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/display/draw_context.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/app_skeleton/fake_engine.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// The region names are what ties the atlas to the rig below: skins hat1, hat2, scarf1 and scarf2
// name their region outright, while the leg attachment gives no name and is found under its own
// key. Renaming a region here breaks the skins that refer to it.
const char* walkerAtlas = R"(
walker.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
leg
  rotate: false
  xy: 0, 0
  size: 8, 16
  orig: 8, 16
  offset: 0, 0
  index: -1
hat1
  rotate: false
  xy: 16, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
hat2
  rotate: false
  xy: 24, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
scarf1
  rotate: false
  xy: 32, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
scarf2
  rotate: false
  xy: 40, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
)";

// "walk" slides the root 10 to the right over a second; "wave" turns the leg 30° in half a second.
const char* walkerJson = R"({
  "bones": [{"name": "root"}, {"name": "leg", "parent": "root", "y": 20}],
  "slots": [{"name": "leg", "bone": "leg", "attachment": "leg"},
            {"name": "hat", "bone": "leg", "attachment": "hat"},
            {"name": "scarf", "bone": "leg", "attachment": "scarf"}],
  "skins": [
    {"name": "default", "attachments": {"leg": {"leg": {}}}},
    {"name": "hat1", "attachments": {"hat": {"hat": {"name": "hat1"}}}},
    {"name": "hat2", "attachments": {"hat": {"hat": {"name": "hat2"}}}},
    {"name": "scarf1", "attachments": {"scarf": {"scarf": {"name": "scarf1"}}}},
    {"name": "scarf2", "attachments": {"scarf": {"scarf": {"name": "scarf2"}}}}
  ],
  "animations": {
    "walk": {"bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}}},
    "wave": {"bones": {"leg": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}}}
  }
})";

// Each test gets a new instance of the fixture, so file tables, clock and loaded skeletons do not
// carry over from one test to the next.
class SkeletonLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeEngine.files["chars/walker.json"] = walkerJson;
    fakeEngine.files["chars/walker.atlas"] = walkerAtlas;
    // The binding has to be in place before `load()`, because the loader reads files and receives
    // its frames through it.
    loader.init(fakeEngine.binding());
  }

  // With scale 2 the rig's units double: the 10 unit slide of "walk" becomes 20, and the leg's
  // height of 20 becomes 40. The position 100, 50 goes to the display group and not into the
  // bones, which is why `rootX` starts at 0.
  app::SkeletonHandlePtr load(std::string animation = "walk", bool loop = true, bool autoplay = true) {
    return loader.loadSkeletonFromAtlas({.skeletonJson = "chars/walker.json",
                                         .atlasFile = "chars/walker.atlas",
                                         .atlasImagePath = "chars/",
                                         .displayGroup = scene,
                                         .scale = 2,
                                         .x = 100,
                                         .y = 50,
                                         .animationName = std::move(animation),
                                         .loop = loop,
                                         .autoplay = autoplay});
  }

  // Bone 0 is the root, the one bone that "walk" moves. Its world position is scaled but leaves
  // out the group's own x.
  static float rootX(const app::SkeletonHandle& handle) { return handle.skeleton->bones()[0].worldX; }
  // Gives the atlas region and not the attachment's key, since hat1 and hat2 both sit under the
  // key "hat" and could not be told apart by it. The slot must exist in the rig, as the result of
  // the search is used unchecked; a slot with nothing attached gives "none".
  static std::string shown(const app::SkeletonHandle& handle, const char* slot) {
    auto* found = handle.skeleton->findSlot(slot);
    return found->attachment ? found->attachment->regionName : "none";
  }

  // Members are destroyed in reverse order, so the loader goes while the engine behind its binding
  // still exists. Keep the engine declared ahead of it.
  fake::Engine fakeEngine;
  app::skeletonLoader loader;
  engine::GroupPtr scene = engine::Group::create();
};

TEST_F(SkeletonLoaderTest, LoadsIntoANamedGroupThatLeadsBackToHandleAndState) {
  auto handle = load();
  ASSERT_EQ(scene->numChildren(), 1);
  EXPECT_EQ(scene->child(0), handle->group);
  EXPECT_EQ(handle->group->name, "chars/walker.json");
  // The group refers back through weak pointers, which is why they are locked here: the display
  // tree alone does not keep a handle alive.
  EXPECT_EQ(handle->group->skeletonCallback.lock(), handle);
  EXPECT_EQ(handle->group->stateCallback.lock(), handle->state);
  EXPECT_FLOAT_EQ(handle->group->x, 100);
  EXPECT_FLOAT_EQ(handle->group->y, 50);
  // The page name "walker.png" inside the atlas is joined to the `atlasImagePath` "chars/"; the
  // trailing slash is part of what the caller passes.
  EXPECT_EQ(fakeEngine.imagesLoaded, std::vector<std::string>{"chars/walker.png"});
  EXPECT_EQ(loader.skeletons().size(), 1u);
  // Flipped for the screen and scaled: the leg bone stands 40 units above the origin.
  EXPECT_FLOAT_EQ(handle->skeleton->bones()[1].worldY, -40);
  EXPECT_EQ(handle->state->current(0)->animation().name, "walk");
}

// Without autoplay the animation is already set on track 0, at time 0, and merely waits for
// `play()`.
TEST_F(SkeletonLoaderTest, WithoutAutoplayTheSetupPoseStandsUntilPlay) {
  auto handle = load("walk", true, false);
  fakeEngine.frames60(30);
  EXPECT_FLOAT_EQ(rootX(*handle), 0);
  EXPECT_FLOAT_EQ(handle->state->current(0)->trackTime(), 0);
  handle->play();
  fakeEngine.frames60(30);
  // Thirty frames are half a second, so 2 * 10 * 0.5 = 10. All thirty count, because the
  // zero-length first frame was used up while the skeleton stood still.
  EXPECT_NEAR(rootX(*handle), 2 * 10 * 30 / 60.0, 1e-3);
}

TEST_F(SkeletonLoaderTest, WithAutoplayItAnimatesFromTheFirstFrame) {
  auto handle = load();
  // One frame more than the half second needs: the first steps by zero and the other thirty make
  // up 0.5 s, which gives 2 * 10 * 0.5 = 10.
  fakeEngine.frames60(31);
  EXPECT_NEAR(rootX(*handle), 2 * 10 * 0.5, 1e-3);
}

TEST_F(SkeletonLoaderTest, TheFirstFrameAfterInitStepsByZero) {
  fakeEngine.nowMs = 90000;  // a long time passed before the scene came
  auto handle = load();
  // The first frame just sets the time to measure from. Counted from zero on the clock, this step
  // would be some 90 s and would throw the animation far ahead; the next frame's 250 ms then count
  // in full as 0.25 s.
  fakeEngine.frame(16);
  EXPECT_FLOAT_EQ(handle->state->current(0)->trackTime(), 0);
  fakeEngine.frame(250);
  EXPECT_NEAR(handle->state->current(0)->trackTime(), 0.25f, 1e-5);
}

TEST_F(SkeletonLoaderTest, AStoppedSkeletonIsNeitherAdvancedNorRedrawn) {
  auto handle = load();
  // Each frame the display tree is drawn into a fresh draw list, as the runtime does.
  auto frameAndDraw = [&](int count) {
    // The list is cleared before each frame, so what comes back are the vertices of the last frame
    // alone.
    engine::DrawList list;
    for (int i = 0; i < count; ++i) {
      fakeEngine.frame(1000.0 / 60);
      list.clear();
      engine::DrawContext context(list);
      context.drawChild(*scene);
    }
    return list.vertices();
  };
  frameAndDraw(10);
  handle->stop();
  float x = rootX(*handle);
  float time = handle->state->current(0)->trackTime();
  // One frame is drawn after the stop before the rebuilds are counted, so that a rebuild still due
  // from the last moving frame does not spoil the comparison with the sixty frames that follow.
  auto drawn = frameAndDraw(1);
  long rebuilds = handle->view->rebuildCount();
  auto drawnLater = frameAndDraw(60);
  EXPECT_FLOAT_EQ(rootX(*handle), x);
  EXPECT_FLOAT_EQ(handle->state->current(0)->trackTime(), time);
  EXPECT_EQ(handle->view->rebuildCount(), rebuilds);
  ASSERT_EQ(drawnLater.size(), drawn.size());
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawnLater[0].x, drawn[0].x);  // still shown, in the same place
  handle->play();
  frameAndDraw(1);
  EXPECT_GT(handle->state->current(0)->trackTime(), time);
  EXPECT_GT(rootX(*handle), x);
  // A single frame after `play()` costs exactly one rebuild, so the view follows the pose again
  // without doing the work twice.
  EXPECT_EQ(handle->view->rebuildCount(), rebuilds + 1);
}

TEST_F(SkeletonLoaderTest, AOnceAnimationHoldsItsLastPoseAndCallsBackOnce) {
  auto handle = load();
  std::vector<std::string> completed;
  handle->state->setCompleteListener(
      [&](const engine::skeleton::TrackEntry& entry) { completed.push_back(entry.animation().name); });
  // A transition time of 0 cuts straight to "wave", so no fade from "walk" is mixed into the final
  // angle.
  handle->changeAnimation("wave", {.loop = false, .transitionTime = 0});
  // About two seconds for an animation of half a second: a loop would have completed several times
  // by now, and a pose that falls back to rest would no longer show 30°.
  fakeEngine.frames60(120);
  EXPECT_EQ(completed, std::vector<std::string>{"wave"});
  EXPECT_NEAR(handle->skeleton->bones()[1].rotation, 30, 1e-4);
}

TEST_F(SkeletonLoaderTest, ChangeAnimationCrossfadesByDefaultButNotOnAnEmptyTrack) {
  // An empty animation name loads the rig with nothing on track 0, the one case where a change has
  // nothing to fade from.
  auto idle = load("", false, false);
  EXPECT_FALSE(idle->playing);
  idle->changeAnimation("walk", {.loop = true});
  EXPECT_TRUE(idle->playing);  // an empty track starts at once, and the skeleton plays
  EXPECT_FLOAT_EQ(idle->state->current(0)->mixDuration(), 0);
  idle->changeAnimation("wave");
  EXPECT_FLOAT_EQ(idle->state->current(0)->mixDuration(), 0.2f);
  EXPECT_FALSE(idle->state->current(0)->loop());
  idle->changeAnimation("walk", {.transitionTime = 0.5f});
  EXPECT_FLOAT_EQ(idle->state->current(0)->mixDuration(), 0.5f);
  // The transition time is also stored as the default mix of the state's data, so it outlasts the
  // call that passed it.
  EXPECT_FLOAT_EQ(idle->state->data().defaultMix, 0.5f);
  EXPECT_THROW(idle->changeAnimation("dance"), engine::skeleton::SkeletonError);
}

TEST_F(SkeletonLoaderTest, ACallbackMayChainTheNextAnimation) {
  auto handle = load("walk", true, true);
  int waves = 0;
  handle->state->setCompleteListener([&](const engine::skeleton::TrackEntry& entry) {
    // A looping animation reports completion at the end of a pass too, so "walk" can hand over to
    // "wave" from inside the callback, while the state is still being updated.
    if (entry.animation().name == "walk")
      handle->changeAnimation("wave", {.loop = false});
    else
      ++waves;
  });
  // "walk" lasts 1 s; 62 frames less the zero-length first one make 61/60 s, just past its end.
  // The next sixty frames are a full second, enough for the half second "wave" to end, and as it
  // does not loop it counts once.
  fakeEngine.frames60(62);
  EXPECT_EQ(handle->state->current(0)->animation().name, "wave");
  fakeEngine.frames60(60);
  EXPECT_EQ(waves, 1);
}

TEST_F(SkeletonLoaderTest, RemoveOneLeavesTheOthersPlaying) {
  auto first = load(), second = load(), third = load();
  fakeEngine.frames60(10);
  // The middle one is removed on purpose: a slip in the loader's list would show up in the
  // neighbours, as a changed order or as one of them being stepped too often or too seldom.
  second->remove();
  EXPECT_FALSE(second->isLive());
  EXPECT_FALSE(second->playing);
  EXPECT_EQ(scene->numChildren(), 2);
  EXPECT_EQ(loader.skeletons(), (std::vector<app::SkeletonHandlePtr>{first, third}));
  // The test's own pointer keeps the removed handle and its state readable.
  float removedTime = second->state->current(0)->trackTime();
  fakeEngine.frames60(10);
  EXPECT_FLOAT_EQ(second->state->current(0)->trackTime(), removedTime);
  EXPECT_GT(first->state->current(0)->trackTime(), removedTime);
  EXPECT_FLOAT_EQ(first->state->current(0)->trackTime(), third->state->current(0)->trackTime());
  second->remove();  // a second time does nothing
  second->play();    // nor does playing a removed skeleton
  EXPECT_FALSE(second->playing);
}

TEST_F(SkeletonLoaderTest, RemovingItselfFromItsOwnCallbackIsSafe) {
  auto first = load(), second = load();
  app::SkeletonHandle* removing = first.get();
  // The listener is stored in the handle's own state, so capturing the shared pointer would make a
  // cycle and the handle could never expire. A raw pointer avoids that.
  first->state->setCompleteListener([removing](const engine::skeleton::TrackEntry&) { removing->remove(); });
  std::weak_ptr<app::SkeletonHandle> watch = first;
  // From here the test no longer owns the handle, so `remove()` gives up the loader's ownership
  // while the callback is still running. The 70 frames carry "walk" past its 1 s end, and the
  // handle must be gone afterwards.
  first.reset();
  fakeEngine.frames60(70);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(loader.skeletons().size(), 1u);
  EXPECT_EQ(scene->numChildren(), 1);
}

TEST_F(SkeletonLoaderTest, CleanUpRemovesEverySkeletonAndStopsTheDriver) {
  auto first = load(), second = load();
  loader.cleanUp();
  EXPECT_EQ(scene->numChildren(), 0);
  EXPECT_TRUE(loader.skeletons().empty());
  EXPECT_FALSE(loader.isDriving());
  EXPECT_FALSE(first->isLive());
  float time = first->state->current(0)->trackTime();
  fakeEngine.frames60(10);
  EXPECT_FLOAT_EQ(first->state->current(0)->trackTime(), time);
  loader.cleanUp();  // again: nothing more happens
  EXPECT_FALSE(loader.isDriving());
  // After a clean-up the loader needs a new `init` before it drives frames again.
  loader.init(fakeEngine.binding());
  EXPECT_TRUE(loader.isDriving());
}

TEST_F(SkeletonLoaderTest, CombineSkinsAgainWithOneValueChanged) {
  auto handle = load();
  handle->combineSkins({{"hat", "hat1"}, {"scarf", "scarf1"}});
  EXPECT_EQ(handle->skeleton->skin()->name(), "combinedSkin");
  EXPECT_EQ(shown(*handle, "hat"), "hat1");
  EXPECT_EQ(shown(*handle, "scarf"), "scarf1");
  // No entry names the leg: it comes from the rig's "default" skin and has to survive the
  // combining.
  EXPECT_EQ(shown(*handle, "leg"), "leg");
  handle->combineSkins({{"hat", "hat2"}, {"scarf", "scarf1"}});
  EXPECT_EQ(shown(*handle, "hat"), "hat2");
  EXPECT_EQ(shown(*handle, "scarf"), "scarf1");
  handle->combineSkins({{"hat", "hat1"}});  // no scarf named: the scarf keeps what it shows
  EXPECT_EQ(shown(*handle, "scarf"), "scarf1");
  try {
    handle->combineSkins({{"hat", "crown"}});
    FAIL();
  } catch (const engine::skeleton::SkeletonError& error) {
    EXPECT_STREQ(error.what(), "chars/walker.json: skin 'crown' not found");
  }
}

TEST_F(SkeletonLoaderTest, BrokenFilesFailTheLoadAndShowNothing) {
  // Valid JSON with a fault in the rig itself: the slot refers to the bone "hip", but "root" is
  // the only bone.
  fakeEngine.files["chars/broken.json"] =
      R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})";
  // Each message begins with the path of the file concerned, so a failed load can be traced
  // without a debugger. The unknown animation can show up only after the rig's data has been read,
  // which makes it the case that tests a late failure.
  struct Case {
    app::AtlasSkeletonOptions options;
    std::string message;
  } cases[] = {
      {{.skeletonJson = "chars/walker.json", .atlasFile = "chars/none.atlas", .displayGroup = scene},
       "chars/none.atlas: file cannot be read"},
      {{.skeletonJson = "chars/none.json", .atlasFile = "chars/walker.atlas", .displayGroup = scene},
       "chars/none.json: file cannot be read"},
      {{.skeletonJson = "chars/broken.json", .atlasFile = "chars/walker.atlas", .displayGroup = scene},
       "chars/broken.json: slot 's': bone 'hip' not found"},
      {{.skeletonJson = "chars/walker.json",
        .atlasFile = "chars/walker.atlas",
        .displayGroup = scene,
        .animationName = "dance"},
       "chars/walker.json: animation 'dance' not found"},
      {{.skeletonJson = "chars/walker.json", .atlasFile = "chars/walker.atlas"},
       "chars/walker.json: no displayGroup to load into"},
  };
  for (const Case& c : cases) {
    try {
      loader.loadSkeletonFromAtlas(c.options);
      // Reached when the load did not throw. The failure is noted and the loop goes on, so one bad
      // case does not hide the rest.
      ADD_FAILURE() << "loaded " << c.options.skeletonJson;
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  EXPECT_EQ(scene->numChildren(), 0);
  EXPECT_TRUE(loader.skeletons().empty());
}

}  // namespace

namespace {

// The engine's own binding on a runtime: files under its asset root, its textures and frames.
TEST(SkeletonLoaderOnTheRuntime, DrivesSkeletonsThroughTheEnginesFrames) {
  const testsupport::ScratchFolder scratch("skeleton-loader");
  const std::filesystem::path& root = scratch.path();
  std::filesystem::create_directories(root / "chars");
  std::ofstream(root / "chars/walker.json") << walkerJson;
  std::ofstream(root / "chars/walker.atlas") << walkerAtlas;
  // A blank page of the atlas's 64 by 64 size is enough, as the test counts triangles and does not
  // look at pixels.
  ASSERT_TRUE(engine::savePng(engine::Picture::blank(64, 64), root / "chars/walker.png"));
  {
    engine::Runtime runtime({.assetRoot = root});
    engine::Runtime other;  // made later, so the newest: the loader must still run on `runtime`
    // Taken before `init`, so that any listener the loader adds to the wrong runtime changes the
    // count.
    const int otherListeners = other.frames().count();
    app::skeletonLoader loader;
    loader.init(app::SkeletonEngineBinding::forRuntime(runtime));
    EXPECT_EQ(other.frames().count(), otherListeners);
    auto handle = loader.loadSkeletonFromAtlas({.skeletonJson = "chars/walker.json",
                                                .atlasFile = "chars/walker.atlas",
                                                .atlasImagePath = "chars/",
                                                .displayGroup = runtime.stage(),
                                                .animationName = "walk",
                                                .loop = true,
                                                .autoplay = true});
    runtime.advance(500);
    // The track lags the 500 ms by one frame, because the first frame after `init` steps by zero.
    EXPECT_NEAR(handle->state->current(0)->trackTime(), 0.5 - runtime.frameMs() / 1000, 1e-3);
    EXPECT_EQ(runtime.lastDrawList().triangleCount(), 2u);  // the leg; hat and scarf wait for a skin
    EXPECT_EQ(runtime.findByName("chars/walker.json"), handle->group);
    handle->combineSkins({{"hat", "hat1"}});
    runtime.advance(20);
    // Skin hat1 fills the hat slot with a second rectangle, so 2 + 2 = 4 triangles; the scarf slot
    // is still empty.
    EXPECT_EQ(runtime.lastDrawList().triangleCount(), 4u);
    loader.cleanUp();
    runtime.advance(20);
    // The handle is still held here, yet nothing is drawn: clean-up takes the group out of the
    // stage without waiting for its owners.
    EXPECT_EQ(runtime.lastDrawList().triangleCount(), 0u);
  }
}

}  // namespace
