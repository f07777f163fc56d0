// Frame cost of 100 playing skeletons of 40 bones each: advance, pose, world transforms, the
// draw list from the display tree and its submission, beside submitting the same triangles raw
// (a prebuilt draw list). The ratio of the two is what to read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/display/draw_context.hpp"
#include "engine/display/group.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/skeleton/runtime.hpp"
#include "engine/skeleton/skeleton_view.hpp"

using namespace engine::skeleton;

namespace {

// Builds a rig and its atlas as text, parses them once, and animates many skeletons from the
// shared result. A single scene, made on first use, serves all the benchmarks, so the pose one of
// them leaves is where the next begins. A full frame advances the animations, rebuilds the draw
// list from the stage and hands it to the renderer; the other benchmarks leave out one end of that
// path to show what each part costs.
constexpr int skeletonCount = 100;
constexpr int boneCount = 40;

// A rig of 40 bones in four arms of ten, a region on every bone, and one looping animation that
// turns and moves every bone with eased keys.
std::string rigJson() {
  // nlohmann reads a brace list made only of pairs that start with a string as an object, so the
  // array is asked for by name.
  nlohmann::json bones = nlohmann::json::array({{{"name", "root"}}});
  nlohmann::json slots = nlohmann::json::array(), attachments = nlohmann::json::object();
  nlohmann::json timelines = nlohmann::json::object();
  for (int i = 1; i < boneCount; ++i) {
    std::string name = "b" + std::to_string(i);
    // Each bone hangs from the one four places back, giving chains such as b1, b5, b9 up to b37. A
    // parent is therefore listed before its children.
    std::string parent = i <= 4 ? "root" : "b" + std::to_string(i - 4);
    bones.push_back({{"name", name}, {"parent", parent}, {"x", 12}, {"rotation", (i % 4) * 90}});
    // Region names cycle through r0 to r7 and must match those atlasText() writes; b9 uses r1.
    slots.push_back({{"name", name}, {"bone", name}, {"attachment", "r" + std::to_string(i % 8)}});
    attachments[name]["r" + std::to_string(i % 8)] = {{"width", 14}, {"height", 10}};
    nlohmann::json ease = {0.42, 0, 0.58, 1};
    // The first and last keys hold equal values, so the two-second loop closes without a jump. The
    // last rotate key has no curve, as no key follows it.
    timelines[name] = {
        {"rotate",
         {{{"time", 0}, {"angle", 0}, {"curve", ease}},
          {{"time", 1}, {"angle", 25}, {"curve", ease}},
          {{"time", 2}, {"angle", 0}}}},
        {"translate", {{{"time", 0}, {"x", 0}}, {{"time", 1}, {"x", 3}}, {{"time", 2}, {"x", 0}}}}};
  }
  slots.push_back({{"name", "b0"}, {"bone", "root"}, {"attachment", "r0"}});
  attachments["b0"]["r0"] = {{"width", 20}, {"height", 20}};
  nlohmann::json rig = {{"bones", bones},
                        {"slots", slots},
                        {"skins", {{{"name", "default"}, {"attachments", attachments}}}},
                        {"animations", {{"move", {{"bones", timelines}}}}}};
  return rig.dump();
}

std::string atlasText() {
  std::string text = "\nrig.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  // Regions start 30 pixels apart and are at most 28 wide, so they don't overlap, and the last
  // ends at 210 + 28 = 238, inside the 256-pixel page. Odd regions are marked rotated, so both
  // kinds are drawn.
  for (int i = 0; i < 8; ++i)
    text += "r" + std::to_string(i) + "\n  rotate: " + (i % 2 ? "true" : "false") +
            "\n  xy: " + std::to_string(i * 30) +
            ", 0\n  size: 28, 20\n  orig: 28, 20\n  offset: 0, 0\n  index: -1\n";
  return text;
}

struct Character {
  std::shared_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
};

// 100 characters on a stage, and the renderer they are drawn with.
struct Scene {
  // May be null, so the benchmarks test it before drawing. Being declared first, it is destroyed
  // last, after the stage and the atlas.
  std::unique_ptr<engine::Renderer> renderer;
  engine::ScreenMetrics screen = engine::computeLetterbox(960, 640, 960, 640);
  engine::GroupPtr stage = engine::Group::create();
  std::vector<Character> characters;
  Atlas atlas;

  Scene() {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // renderer is created, since SDL reads the variable when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    renderer = engine::Renderer::create({.width = 960, .height = 640, .headless = true});
    auto texture = engine::makeTexture(engine::Picture::blank(256, 256));
    // The loader ignores the page it is given and returns the blank texture, so rig.png need not
    // exist.
    atlas = readAtlas(atlasText(), "bench.atlas",
                      [&](const AtlasPage&) { return std::make_shared<TexturePageImage>(texture); });
    auto data = readSkeletonData(rigJson(), "bench.json", atlas, 0.5f);
    for (int i = 0; i < skeletonCount; ++i) {
      Character character;
      character.skeleton = std::make_shared<Skeleton>(data);
      character.skeleton->setFlip(false, true);
      character.state = std::make_unique<AnimationState>(std::make_shared<AnimationStateData>(data));
      character.state->setAnimation(0, "move", true);
      // Character 99 starts 1.287 seconds into the loop.
      character.state->update(0.013f * static_cast<float>(i));  // not all in step
      auto group = engine::Group::create();
      // Ten to a row: i = 37 lands in column 7, row 3, at (690, 240).
      group->x = static_cast<float>(60 + (i % 10) * 90);
      group->y = static_cast<float>(60 + (i / 10) * 60);
      group->insert(SkeletonView::create(character.skeleton));
      stage->insert(group);
      characters.push_back(std::move(character));
    }
  }

  // The order matters: update moves the clock, apply poses the bones for that time, and the world
  // transforms are then worked out from that pose.
  void advance(float seconds) {
    for (Character& character : characters) {
      character.state->update(seconds);
      character.state->apply(*character.skeleton);
      character.skeleton->updateWorldTransform();
    }
  }

  void buildDrawList(engine::DrawList& list) {
    // Callers reuse one list across frames, so without this each frame's triangles would pile up
    // on the last.
    list.clear();
    engine::DrawContext context(list);
    context.drawChild(*stage);
  }
};

Scene& scene() {
  static Scene shared;
  return shared;
}

void BM_SkeletonsAdvanceAndDraw(benchmark::State& state) {
  Scene& s = scene();
  engine::DrawList list;
  for (auto _ : state) {
    s.advance(1.0f / 60);
    s.buildDrawList(list);
    if (s.renderer) s.renderer->drawFrame(list, s.screen);
  }
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_SkeletonsAdvanceAndDraw)->Unit(benchmark::kMillisecond);

// The list is built once, ahead of the loop, from the pose the shared scene holds at that moment,
// so only drawFrame is timed.
void BM_SameTrianglesRaw(benchmark::State& state) {
  Scene& s = scene();
  engine::DrawList list;
  s.buildDrawList(list);
  for (auto _ : state)
    if (s.renderer) s.renderer->drawFrame(list, s.screen);
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_SameTrianglesRaw)->Unit(benchmark::kMillisecond);

// The engine's share alone, without the back end: advance, pose and draw list.
void BM_SkeletonsAdvanceAndDrawListOnly(benchmark::State& state) {
  Scene& s = scene();
  engine::DrawList list;
  for (auto _ : state) {
    s.advance(1.0f / 60);
    s.buildDrawList(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_SkeletonsAdvanceAndDrawListOnly)->Unit(benchmark::kMillisecond);

}  // namespace
