// Every rig the asset studio writes (with its own atlas) loads, dresses in every skin and plays
// every animation to its end; and each rig has what the app asks of it by name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/skeleton/runtime.hpp"
#include "tests/support/assets.hpp"

using namespace engine::skeleton;
namespace fs = std::filesystem;

namespace {

const fs::path assets = TINSEL_ASSET_DIR;

// Binary mode hands the bytes over unchanged, with no line-end translation.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An image with nothing in it: loading a rig here needs an object for each page, not its pixels.
struct Stand : PageImage {};

// Reads a rig and the atlas beside it; every page picture has to exist.
std::shared_ptr<const SkeletonData> loadRig(const fs::path& json, float scale = 1) {
  fs::path atlasFile = fs::path(json).replace_extension(".atlas");
  Atlas atlas = readAtlas(readFile(atlasFile), atlasFile.string(), [&](const AtlasPage& page) {
    // Page names are resolved against the atlas's own folder. A picture that is not on disk gives
    // null instead of an image.
    return fs::exists(atlasFile.parent_path() / page.name) ? std::make_shared<Stand>() : nullptr;
  });
  return readSkeletonData(readFile(json), json.string(), atlas, scale);
}

std::vector<fs::path> studioRigs() {
  std::vector<fs::path> rigs;
  // Without this the directory iterator would throw on a missing tree. The empty list lets the
  // caller fail with its own message.
  if (!fs::exists(assets)) return rigs;
  for (const auto& entry : fs::recursive_directory_iterator(assets))
    if (entry.path().extension() == ".atlas") {
      fs::path json = fs::path(entry.path()).replace_extension(".json");
      // An atlas with no JSON beside it is not a rig and is passed over.
      if (fs::exists(json)) rigs.push_back(json);
    }
  // Directory iteration has no fixed order; sorting makes runs and their failure traces
  // repeatable.
  std::sort(rigs.begin(), rigs.end());
  return rigs;
}

// Looks at the four matrix terms and the world position, so a NaN or infinity in any of them is
// caught.
bool finite(const Bone& bone) {
  for (float value : {bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY})
    if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

TEST(StudioRigs, EveryRigLoadsAndPlaysEveryAnimationToItsEnd) {
  auto rigs = studioRigs();
  ASSERT_FALSE(rigs.empty()) << testsupport::missingAsset(assets / "song1/frosty/frosty.atlas");
  for (const fs::path& json : rigs) {
    SCOPED_TRACE(json.string());
    std::shared_ptr<const SkeletonData> data;
    ASSERT_NO_THROW(data = loadRig(json, 0.5f));
    ASSERT_FALSE(data->animations.empty());
    Skeleton skeleton(data);
    skeleton.setFlip(false, true);
    // The skins go on one after another, and the mesh is built only once the last has been set.
    for (const auto& skin : data->skins) skeleton.setSkin(skin);
    SkeletonMesh mesh;
    mesh.build(skeleton);
    EXPECT_GT(mesh.quadCount(), 0u) << "nothing shows in the setup pose";

    AnimationState state(std::make_shared<AnimationStateData>(data));
    // Shared by all animations through the listener's reference, so it has to be set back to 0
    // before each one starts.
    int completions = 0;
    state.setCompleteListener([&](const TrackEntry&) { ++completions; });
    for (const auto& animation : data->animations) {
      SCOPED_TRACE(animation->name);
      EXPECT_GT(animation->duration, 0);
      completions = 0;
      // Skeleton and state are carried over from the previous animation, so each one starts from
      // whatever pose the last left behind.
      state.setAnimation(0, animation->name, false, 0);
      // Enough 1/60 s steps to pass the end: a 0.5 s animation gives 30 + 1 = 31 frames. The extra
      // one keeps float rounding in the summed steps from stopping just short.
      int frames = static_cast<int>(std::ceil(animation->duration * 60)) + 1;
      for (int frame = 0; frame < frames; ++frame) {
        // The order matters: update moves the time on, apply writes the pose for that time into
        // the bones, and updateWorldTransform then works out the world values checked below.
        state.update(1.0f / 60);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
      }
      // Zero would mean the end was never reached, two that it was reported again in the spare
      // frame.
      EXPECT_EQ(completions, 1);
      for (const Bone& bone : skeleton.bones()) ASSERT_TRUE(finite(bone));
      mesh.build(skeleton);
      EXPECT_GT(mesh.quadCount(), 0u);
    }
  }
}

// What the scenes name: each rig's animations and skins.
TEST(StudioRigs, RigsHoldTheAnimationsAndSkinsTheScenesName) {
  // An empty skins list asks for no skin by name; the rig still has to load.
  struct Contract {
    const char* json;
    std::vector<std::string> animations, skins;
  };
  std::vector<std::string> frostyAnimations;
  // Builds idle1 to idle8, then action1 to action12: 20 names in all.
  for (int n = 1; n <= 8; ++n) frostyAnimations.push_back("idle" + std::to_string(n));
  for (int n = 1; n <= 12; ++n) frostyAnimations.push_back("action" + std::to_string(n));
  const Contract contracts[] = {
      {"song1/frosty/frosty.json", frostyAnimations, {"body1"}},
      {"song2/images/snowman.json", {"animation", "1", "2", "3", "4"}, {}},
      {"song2/images/rabbit-going-upright.json", {"leap"}, {}},
      {"song2/images/rabbit-going-downleft.json", {"leap"}, {}},
      {"song2/images/santa.json", {"animation", "animationNoGift"}, {}},
      {"song4/images/santa_list.json", {"walk_loop"}, {}},
      {"song4/images/santa_1_reindeer.json", {"animation"}, {}},
  };
  for (const Contract& contract : contracts) {
    SCOPED_TRACE(contract.json);
    fs::path json = assets / contract.json;
    // Stops the whole test, so rigs further down the table are not looked at until this file
    // exists.
    ASSERT_TRUE(fs::exists(json)) << testsupport::missingAsset(json);
    auto data = loadRig(json);
    // EXPECT keeps going, so one run lists every name the rig lacks.
    for (const auto& name : contract.animations) EXPECT_NE(data->findAnimation(name), nullptr) << name;
    for (const auto& name : contract.skins) EXPECT_NE(data->findSkin(name), nullptr) << name;
  }
}
