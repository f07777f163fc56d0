// A headless picture of every studio rig: its setup pose and, beside it, its first animation
// half-way through, written to <build>/skeleton-rigs.png for review.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "app/libs/skeletonLoader.hpp"
#include "engine/runtime/runtime.hpp"
#include "tests/support/assets.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path assets = TINSEL_ASSET_DIR;

// One skin per part family ("hat1" for the hats, "body1" for the bodies ...), so that a
// dress-up rig shows a whole character.
std::map<std::string, std::string> firstSkinOfEachFamily(const engine::skeleton::SkeletonData& data) {
  std::map<std::string, std::string> chosen;
  for (const auto& skin : data.skins) {
    std::string family = skin->name();
    while (!family.empty() && std::isdigit(static_cast<unsigned char>(family.back()))) family.pop_back();
    // emplace leaves an existing entry alone, so of "hat1" and "hat2" the family "hat" keeps the
    // one listed first. A name without trailing digits is a family of its own.
    chosen.emplace(family, skin->name());
  }
  return chosen;
}

bool anyOpaque(const engine::Picture& picture) {
  // Starts at 3 and steps by 4 to read only the alpha byte of each pixel. A faint edge of 128 or
  // less does not count.
  for (size_t i = 3; i < picture.rgba.size(); i += 4)
    if (picture.rgba[i] > 128) return true;
  return false;
}

// Places a loaded rig inside a cell of the picture, scaled to fit.
void fit(app::SkeletonHandle& handle, float centreX, float centreY, float width, float height) {
  engine::Bounds box = handle.view->localBounds();
  // The smaller ratio keeps the whole rig inside without distorting it, and the floor of 1 avoids
  // dividing by zero when the bounds are empty.
  float scale = std::min(width / std::max(box.width(), 1.0f), height / std::max(box.height(), 1.0f));
  handle.group->xScale = handle.group->yScale = scale;
  // Puts the middle of the bounds, not the rig's origin, on the centre. With bounds from -20 to
  // 60, scale 2 and centreX 100, x is 100 - 20 * 2 = 60.
  handle.group->x = centreX - (box.xMin + box.xMax) / 2 * scale;
  handle.group->y = centreY - (box.yMin + box.yMax) / 2 * scale;
}

TEST(RigGallery, EveryRigInSetupPoseAndMidAnimation) {
  std::vector<std::string> rigs;
  for (const char* rig : {"song1/frosty/frosty", "song2/images/snowman", "song2/images/santa",
                          "song2/images/rabbit-going-upright", "song2/images/rabbit-going-downleft",
                          "song4/images/santa_list", "song4/images/santa_1_reindeer"}) {
    ASSERT_TRUE(fs::exists(assets / (std::string(rig) + ".json")))
        << testsupport::missingAsset(assets / (std::string(rig) + ".json"));
    rigs.push_back(rig);
  }
  for (const char* file : {"song4/images/scene.json", "song4/images/penguin1.json"})
    ASSERT_TRUE(fs::exists(assets / file)) << testsupport::missingAsset(assets / file);

  engine::Runtime runtime(
      {.mode = engine::RuntimeMode::headless, .windowWidth = 960, .windowHeight = 640, .assetRoot = assets});
  if (!runtime.renderer()) GTEST_SKIP() << "no headless renderer here";
  app::skeletonLoader loader;
  loader.init(app::SkeletonEngineBinding::forRuntime(runtime));
  auto stage = engine::Group::create();
  runtime.stage()->insert(stage);

  // Lives as long as the load function below, which passes its address to the loader.
  std::optional<engine::SheetDescriptor> scene = engine::loadSheetDescriptor("song4/images/scene.json");
  ASSERT_TRUE(scene);
  auto load = [&](const std::string& rig) {
    // The penguins have no atlas of their own: their parts are frames of the shared scene sheet,
    // and the sub-folder picks out those of one penguin.
    if (rig.starts_with("penguin"))
      return loader.loadSkeletonFromImageSheet({.skeletonJson = "song4/images/" + rig + ".json",
                                                .imageSheetInfo = &*scene,
                                                .imageSheet = "song4/images/scene.png",
                                                .imageSheetSubdir = rig,
                                                .displayGroup = stage});
    return loader.loadSkeletonFromAtlas({.skeletonJson = rig + ".json",
                                         .atlasFile = rig + ".atlas",
                                         .atlasImagePath = fs::path(rig).parent_path().string() + "/",
                                         .displayGroup = stage});
  };
  // Makes eleven rigs, which fit the four columns and three rows of the 960x640 picture.
  for (int n = 1; n <= 4; ++n) rigs.push_back("penguin" + std::to_string(n));

  const float cellWidth = 240, cellHeight = 640.0f / 3;
  for (size_t i = 0; i < rigs.size(); ++i) {
    SCOPED_TRACE(rigs[i]);
    // Rig 5, for example, is in column 1 and row 1, so left is 240 and top about 213.
    float left = static_cast<float>(i % 4) * cellWidth, top = static_cast<float>(i / 4) * cellHeight;
    auto setup = load(rigs[i]);
    // A second instance of the same rig, so that posing it leaves the setup pose beside it
    // untouched.
    auto moving = load(rigs[i]);
    auto skins = firstSkinOfEachFamily(setup->skeleton->data());
    if (!skins.empty()) {
      setup->combineSkins(skins);
      moving->combineSkins(skins);
    }
    fit(*setup, left + cellWidth / 4, top + cellHeight / 2, cellWidth / 2 - 10, cellHeight - 16);
    const auto& animation = *moving->skeleton->data().animations.front();
    moving->changeAnimation(animation.name, {.loop = true, .transitionTime = 0});
    // The order matters: update moves the animation's time, apply writes the pose for that time to
    // the skeleton, and updateWorldTransform carries it through to the placements that fit and the
    // drawing rely on.
    moving->state->update(animation.duration / 2);
    moving->state->apply(*moving->skeleton);
    moving->skeleton->updateWorldTransform();
    // Stops playback so that the advance before the screenshot does not move the rig on from its
    // half-way pose.
    moving->stop();
    fit(*moving, left + cellWidth * 3 / 4, top + cellHeight / 2, cellWidth / 2 - 10, cellHeight - 16);
    moving->group->xScale = setup->group->xScale;  // the same size as its setup pose
    moving->group->yScale = setup->group->yScale;

    engine::Picture still = runtime.capture(*setup->group), posed = runtime.capture(*moving->group);
    EXPECT_TRUE(anyOpaque(still));
    EXPECT_TRUE(anyOpaque(posed));
    // A difference in either size or pixels is enough. Equal pictures would mean the animation had
    // no visible effect.
    EXPECT_TRUE(still.width != posed.width || still.height != posed.height || still.rgba != posed.rgba)
        << "half-way through '" << animation.name << "' looks like the setup pose";
  }
  runtime.advance(20);
  fs::path file = assets.parent_path() / "skeleton-rigs.png";
  EXPECT_TRUE(runtime.saveScreenshot(file));
}

}  // namespace
