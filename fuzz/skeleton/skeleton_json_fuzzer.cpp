// Rig JSON from outside: reading must end in data or a SkeletonError; whatever reads, every
// animation and skin of it must then play without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/runtime.hpp"

using namespace engine::skeleton;

namespace {

// Any region name resolves, so that the fuzzer reaches past the attachments.
const AtlasRegion& anyRegion() {
  static const AtlasRegion region = [] {
    Atlas atlas;
    auto page = atlas.addPage({.name = "page.png", .width = 64, .height = 64});
    AtlasRegion r;
    r.name = "any";
    r.page = page;
    r.width = 16;
    r.height = 8;
    r.originalWidth = 20;
    r.originalHeight = 10;
    r.offsetX = 2;
    r.offsetY = 1;
    r.computeTextureCoordinates();
    return r;
  }();
  return region;
}

void play(const std::shared_ptr<const SkeletonData>& data) {
  Skeleton skeleton(data);
  skeleton.setFlip(false, true);
  for (const auto& skin : data->skins) skeleton.setSkin(skin);
  AnimationState state(std::make_shared<AnimationStateData>(data));
  state.data().defaultMix = 0.1f;
  int changes = 0;
  state.setCompleteListener([&](const TrackEntry& entry) {
    if (++changes < 4) state.setAnimation(entry.trackIndex(), entry.animation().name, false);
  });
  for (const auto& animation : data->animations) {
    state.setAnimation(0, animation->name, true);
    state.setAnimation(1, animation->name, false, 0.05f);
    for (float step : {0.0f, 0.016f, 0.3f, 1.7f}) {
      state.update(step);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  RegionFinder finder = [](std::string_view) { return &anyRegion(); };
  try {
    play(readSkeletonData(text, "fuzz.json", finder, 0.5f));
  } catch (const SkeletonError&) {
  }
  return 0;
}
