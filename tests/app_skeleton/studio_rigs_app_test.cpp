// The app's own rigs, loaded the way the scenes load them, play every animation to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/libs/skeletonLoader.hpp"
#include "tests/app_skeleton/fake_engine.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path assets = TINSEL_ASSET_DIR;

std::optional<std::string> readAsset(std::string_view path) {
  std::ifstream in(assets / path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Files from the generated tree; a page picture counts when its PNG exists.
app::SkeletonEngineBinding treeBinding(fake::Engine& fakeEngine) {
  app::SkeletonEngineBinding binding = fakeEngine.binding();
  binding.readText = readAsset;
  binding.loadImage = [](std::string_view path) -> std::shared_ptr<engine::skeleton::PageImage> {
    if (!fs::exists(assets / path)) return nullptr;
    return std::make_shared<fake::Picture>(std::string(path));
  };
  return binding;
}

// Plays every animation of a loaded rig once to its end; returns how many completed.
int playEveryAnimation(fake::Engine& fakeEngine, app::SkeletonHandle& handle) {
  int completed = 0;
  handle.play();
  handle.state->setCompleteListener([&](const engine::skeleton::TrackEntry&) { ++completed; });
  for (const auto& animation : handle.skeleton->data().animations) {
    handle.changeAnimation(animation->name, {.loop = false, .transitionTime = 0});
    fakeEngine.frames60(static_cast<int>(animation->duration * 60) + 2);
  }
  return completed;
}

TEST(StudioRigsInTheApp, AtlasRigsLoadAndPlay) {
  const char* rigs[] = {"song1/frosty/frosty",
                        "song2/images/snowman",
                        "song2/images/santa",
                        "song2/images/rabbit-going-upright",
                        "song2/images/rabbit-going-downleft",
                        "song4/images/santa_list",
                        "song4/images/santa_1_reindeer"};
  fake::Engine fakeEngine;
  app::skeletonLoader loader;
  loader.init(treeBinding(fakeEngine));
  auto scene = engine::Group::create();
  int loaded = 0;
  for (std::string rig : rigs) {
    if (!fs::exists(assets / (rig + ".json"))) continue;  // the studio writes rigs family by family
    SCOPED_TRACE(rig);
    std::string folder = fs::path(rig).parent_path().string() + "/";
    app::SkeletonHandlePtr handle;
    ASSERT_NO_THROW(handle = loader.loadSkeletonFromAtlas({.skeletonJson = rig + ".json",
                                                           .atlasFile = rig + ".atlas",
                                                           .atlasImagePath = folder,
                                                           .displayGroup = scene,
                                                           .scale = 0.5f,
                                                           .autoplay = true}));
    EXPECT_EQ(playEveryAnimation(fakeEngine, *handle),
              static_cast<int>(handle->skeleton->data().animations.size()));
    ++loaded;
  }
  if (loaded == 0) GTEST_SKIP() << "no rigs generated under " << assets;
}

TEST(StudioRigsInTheApp, PenguinsTakeTheirPicturesFromTheSceneSheet) {
  if (!fs::exists(assets / "song4/images/scene.json") || !fs::exists(assets / "song4/images/penguin1.json"))
    GTEST_SKIP() << "song 4's scene sheet or penguins not generated yet";
  engine::setAssetRoot(assets);
  auto descriptor = engine::loadSheetDescriptor("song4/images/scene.json");
  ASSERT_TRUE(descriptor);
  fake::Engine fakeEngine;
  app::skeletonLoader loader;
  loader.init(treeBinding(fakeEngine));
  auto scene = engine::Group::create();
  for (int n = 1; n <= 4; ++n) {
    std::string name = "penguin" + std::to_string(n);
    SCOPED_TRACE(name);
    app::SkeletonHandlePtr handle;
    ASSERT_NO_THROW(handle =
                        loader.loadSkeletonFromImageSheet({.skeletonJson = "song4/images/" + name + ".json",
                                                           .imageSheetInfo = &*descriptor,
                                                           .imageSheet = "song4/images/scene.png",
                                                           .imageSheetSubdir = name,
                                                           .displayGroup = scene,
                                                           .scale = 0.55f,
                                                           .animationName = "idle",
                                                           .loop = true}));
    EXPECT_NE(handle->skeleton->data().findAnimation("action"), nullptr);
    EXPECT_EQ(playEveryAnimation(fakeEngine, *handle),
              static_cast<int>(handle->skeleton->data().animations.size()));
  }
}

}  // namespace
