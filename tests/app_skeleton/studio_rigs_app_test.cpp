// The app's own rigs, loaded the way the scenes load them, play every animation to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/libs/atlasToSheets.hpp"
#include "app/libs/skeletonLoader.hpp"
#include "engine/gfx/texture.hpp"
#include "tests/app_skeleton/fake_engine.hpp"
#include "tests/support/assets.hpp"

namespace fs = std::filesystem;

namespace {

// The build supplies this folder; the paths in the tests below are relative to it.
const fs::path assets = TINSEL_ASSET_DIR;

// Reads in binary so that line ends arrive unchanged. A file that cannot be opened gives no value,
// while an empty one gives an empty string, so the two stay distinct.
std::optional<std::string> readAsset(std::string_view path) {
  std::ifstream in(assets / path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Files from the generated tree; a page picture counts when its PNG exists.
app::SkeletonEngineBinding treeBinding(fake::Engine& fakeEngine) {
  // Starts from the fake's binding and replaces just the two functions that touch files. Frames
  // still come from the fake, so `frames60` drives real rigs without a real clock.
  app::SkeletonEngineBinding binding = fakeEngine.binding();
  binding.readText = readAsset;
  binding.loadImage = [](std::string_view path) -> std::shared_ptr<engine::skeleton::PageImage> {
    // A null picture stands for a missing page. The PNG is not decoded, so this shows that the
    // file exists, not that its content can be read.
    if (!fs::exists(assets / path)) return nullptr;
    return std::make_shared<fake::Picture>(std::string(path));
  };
  return binding;
}

// Plays every animation of a loaded rig once to its end; returns how many completed.
int playEveryAnimation(fake::Engine& fakeEngine, app::SkeletonHandle& handle) {
  // Each animation is played without a loop and should report its end once, so a result equal to
  // the number of animations means that each one ran through.
  int completed = 0;
  handle.play();
  handle.state->setCompleteListener([&](const engine::skeleton::TrackEntry&) { ++completed; });
  for (const auto& animation : handle.skeleton->data().animations) {
    handle.changeAnimation(animation->name, {.loop = false, .transitionTime = 0});
    // The cast drops a part frame, and the two extra frames cover that and the zero-length first
    // frame after `init`. For 0.51 s: 30.6 becomes 30, plus 2 is 32 frames; even with one of them
    // at zero, 31/60 s is past the end.
    fakeEngine.frames60(static_cast<int>(animation->duration * 60) + 2);
  }
  return completed;
}

TEST(StudioRigsInTheApp, AtlasRigsLoadAndPlay) {
  // Paths without an extension, since the same stem names both the .json and the .atlas.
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
    if (!fs::exists(assets / (rig + ".json"))) {
      // A missing rig fails the test but does not end it, so the remaining rigs are still tried.
      ADD_FAILURE() << testsupport::missingAsset(assets / (rig + ".json"));
      continue;
    }
    SCOPED_TRACE(rig);
    // The loader puts this text in front of the page names, so it needs its slash:
    // "song1/frosty/frosty" gives "song1/frosty/".
    std::string folder = fs::path(rig).parent_path().string() + "/";
    app::SkeletonHandlePtr handle;
    // An assertion and not an expectation, because the handle would be null after a failed load
    // and is used right below.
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
  EXPECT_GT(loaded, 0);
}

TEST(StudioRigsInTheApp, PenguinsTakeTheirPicturesFromTheSceneSheet) {
  for (const char* file : {"song4/images/scene.json", "song4/images/penguin1.json"})
    ASSERT_TRUE(fs::exists(assets / file)) << testsupport::missingAsset(assets / file);
  // The sheet descriptor is looked up by a relative path through the engine's own asset root,
  // which the binding's `readAsset` does not set.
  engine::setAssetRoot(assets);
  auto descriptor = engine::loadSheetDescriptor("song4/images/scene.json");
  ASSERT_TRUE(descriptor);
  fake::Engine fakeEngine;
  app::skeletonLoader loader;
  loader.init(treeBinding(fakeEngine));
  auto scene = engine::Group::create();
  // All four penguins share one descriptor and one sheet. The penguin's name picks both its
  // skeleton file and its part of the sheet. The descriptor is passed by pointer, so it is kept
  // outside the loop, where it outlives the loads.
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
    // The "idle" loop set at loading adds nothing to the count: it is replaced before a frame
    // runs.
    EXPECT_EQ(playEveryAnimation(fakeEngine, *handle),
              static_cast<int>(handle->skeleton->data().animations.size()));
  }
}

// The snowman picker cuts its button pictures out of the snowman's atlas with atlasToSheets and
// loads each page from the rig's folder: every picture it names has to come out of the studio's
// atlas as a frame of a page whose PNG is there, at the page's size.
TEST(StudioRigsInTheApp, SnowmanPickerFindsEveryPictureInTheAtlasSheets) {
  auto text = readAsset("song1/frosty/frosty.atlas");
  ASSERT_TRUE(text) << testsupport::missingAsset(assets / "song1/frosty/frosty.atlas");
  app::atlasToSheets::Sheets sheets;
  ASSERT_NO_THROW(sheets = app::atlasToSheets::getSheets(*text));
  ASSERT_FALSE(sheets.pages.empty());
  for (const auto& [name, page] : sheets.pages) {
    SCOPED_TRACE(name);
    // Unlike the rig tests above, this decodes the page, because a sheet whose size differs from
    // its PNG would cut the buttons from the wrong places.
    engine::Picture picture = engine::loadPicture(assets / "song1/frosty" / page->name);
    EXPECT_EQ(picture.width, page->getSheet().sheetContentWidth);
    EXPECT_EQ(picture.height, page->getSheet().sheetContentHeight);
  }
  // A picture's name is prefix, number and suffix, with numbers from 1 up to and including
  // `items`: "snowman1-body", "eyes10", "arm6-left". The rows must keep to the names in the
  // studio's atlas.
  const struct {
    const char *prefix, *suffix;
    int items;
  } categories[] = {{"snowman", "-body", 3}, {"eyes", "", 10},  {"nose", "", 11},    {"mouth", "", 11},
                    {"hat", "", 12},         {"scarf", "", 10}, {"arm", "-left", 6}, {"buttons", "", 10},
                    {"shoes", "", 5},        {"hold", "", 8}};
  for (const auto& category : categories)
    for (int n = 1; n <= category.items; ++n) {
      std::string image = category.prefix + std::to_string(n) + category.suffix;
      // The lookup leads from a picture's name to the page that holds it, so the rig may spread
      // its pictures over several pages.
      auto found = sheets.lookup.find(image);
      ASSERT_NE(found, sheets.lookup.end()) << image;
      std::optional<int> number = found->second->getFrameIndex(image);
      ASSERT_TRUE(number) << image;
      // Frame numbers start at 1 and the vector at 0, so frame 1 is `frames[0]`.
      const engine::SheetFrame& frame = found->second->getSheet().frames[static_cast<size_t>(*number - 1)];
      EXPECT_GT(frame.width, 0) << image;
      EXPECT_GT(frame.height, 0) << image;
      // A frame may end exactly on the sheet's edge: x 56 with width 8 fits a sheet 64 wide.
      EXPECT_LE(frame.x + frame.width, found->second->getSheet().sheetContentWidth) << image;
      EXPECT_LE(frame.y + frame.height, found->second->getSheet().sheetContentHeight) << image;
    }
}

}  // namespace
