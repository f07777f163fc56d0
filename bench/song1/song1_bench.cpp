// Song 1's frame cost with eight finished snowmen animating and a ninth being built in the snow,
// beside the engine's empty frame. (Entering the song and the frames after each of its taps are
// measured with every song's in bench/entry.) Headless runs draw every frame through SDL's
// offscreen driver (software OpenGL) at 1136 × 640; logic runs build the draw list only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/application.hpp"
#include "app/snow/snowClass.hpp"
#include "app/song1/song1Scene.hpp"
#include "app/songdata/song1Categories.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/display/display.hpp"

namespace {

engine::RuntimeMode modeOf(const benchmark::State& state) {
  return state.range(0) ? engine::RuntimeMode::headless : engine::RuntimeMode::logic;
}
const char* labelOf(const benchmark::State& state) {
  return state.range(0) ? "headless pixels" : "logic";
}

std::unique_ptr<app::Application> makeApp(const app::testing::ScratchFolder& scratch, engine::RuntimeMode mode) {
  app::ApplicationOptions o = app::testing::scratchApplicationOptions(scratch, mode);
  o.runtime.windowWidth = 1136;
  o.runtime.windowHeight = 640;
  o.runtime.renderEveryFrame = true;
  auto a = std::make_unique<app::Application>(std::move(o));
  // These measure a visit, not its entry: the menu and the slide wait for the decodes as in the tests.
  a->context().preloads.setWaitsForDecodes(true);
  a->start();
  return a;
}

void stepUntil(engine::Runtime& rt, const std::function<bool()>& done) {
  for (int i = 0; i < 600 && !done(); ++i) rt.step(rt.frameMs());
}

void toMenu(app::Application& a) {
  auto& rt = a.runtime();
  stepUntil(rt, [&] { return rt.scenes().currentSceneName() == "menuScene"; });
  rt.advance(2000);
}

void tapSign1(app::Application& a) {
  const auto b = a.runtime().findByName("sign1")->contentBounds();
  a.runtime().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

std::shared_ptr<app::song1Scene> enter(app::Application& a) {
  auto& rt = a.runtime();
  toMenu(a);
  tapSign1(a);
  stepUntil(rt, [&] { return rt.scenes().currentSceneName() == "song1Scene" && !rt.scenes().isTransitioning(); });
  rt.advance(2800);
  return std::dynamic_pointer_cast<app::song1Scene>(rt.scenes().currentScene());
}

// Dresses the snowman being built in every category, item `n` of each (or the last one).
void dressAll(app::song1Scene& scene, int n) {
  for (const auto& category : app::songdata::song1Categories)
    scene.updateCurrentSnowman(category.key, app::songdata::skinName(category, std::min(n, category.numObjects)),
                               scene.picker->pickerDoneButton);
}

void BM_EngineEmptyFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Runtime rt({.mode = modeOf(state), .windowWidth = 1136, .windowHeight = 640, .renderEveryFrame = true});
  for (auto _ : state) rt.step(rt.frameMs());
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_EngineEmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Song1EightSnowmenFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  app::testing::ScratchFolder scratch;
  auto a = makeApp(scratch, modeOf(state));
  auto& rt = a->runtime();
  auto scene = enter(*a);
  for (int i = 0; i < 8; ++i) {
    if (i > 0) {
      scene->newFrosty();
      rt.advance(1800);
    }
    dressAll(*scene, i + 1);
    scene->insertCurrentSnowman();
    rt.advance(1100);
    auto placed = scene->finishedSnowmen.back();
    scene->finishSnowman();
    placed->rig->group->x += static_cast<float>(i * 120 - 420);
    placed->playAction(i + 1);
  }
  scene->newFrosty();  // the ninth, being built
  rt.advance(20000);   // the snow reaches its steady state; the snowmen idle on
  for (auto _ : state) rt.step(rt.frameMs());
  state.counters["snowmen"] = static_cast<double>(a->context().skeletons.skeletons().size());
  state.counters["snow"] = scene->layout->frontSnowGroup->numChildren() + scene->layout->rearSnowGroup->numChildren();
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song1EightSnowmenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
