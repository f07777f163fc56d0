// Song 3's frame cost outside in the snow with 60 decorations on the tree, beside the raw cost
// of the same picture: its triangles and textures drawn straight through SDL, without the engine
// (the engine's empty frame is a bare clear, which the software rasteriser barely does, so it is
// no yardstick for pixels). The longest frames entering the song and playing in it are
// bench/entry's. Headless runs draw every frame through SDL's offscreen driver (software OpenGL)
// at 1136 × 640; logic runs build the draw list only.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/lib/raw_sdl_frame.hpp"

#include "app/application.hpp"
#include "app/snow/snowClass.hpp"
#include "app/song3/song3Scene.hpp"
#include "app/testing/appHarness.hpp"
#include "app/testing/busySong3.hpp"
#include "engine/display/display.hpp"

namespace {

engine::RuntimeMode modeOf(const benchmark::State& state) {
  return state.range(0) ? engine::RuntimeMode::headless : engine::RuntimeMode::logic;
}
const char* labelOf(const benchmark::State& state) {
  return state.range(0) ? "headless pixels" : "logic";
}

std::unique_ptr<app::Application> makeApp(const app::testing::ScratchFolder& scratch,
                                          engine::RuntimeMode mode) {
  app::ApplicationOptions o = app::testing::scratchApplicationOptions(scratch, mode);
  o.runtime.windowWidth = 1136;
  o.runtime.windowHeight = 640;
  o.runtime.renderEveryFrame = true;
  auto a = std::make_unique<app::Application>(std::move(o));
  // This measures a visit, not its entry: the slide waits for the decodes (on a busy machine
  // they would outlast the frames stepUntil gives them).
  a->context().preloads.setWaitsForDecodes(true);
  a->start();
  return a;
}

// Steps frames until `done` holds (at most 10 s of frames).
void stepUntil(engine::Runtime& rt, const std::function<bool()>& done) {
  for (int i = 0; i < 600 && !done(); ++i) rt.step(rt.frameMs());
}

// The menu on screen with its signs taking touches.
void toMenu(app::Application& a) {
  auto& rt = a.runtime();
  stepUntil(rt, [&] { return rt.scenes().currentSceneName() == "menuScene"; });
  rt.advance(2000);
}

void tapSign3(app::Application& a) {
  auto sign = a.runtime().findByName("sign3");
  const auto b = sign->contentBounds();
  a.runtime().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

void BM_EngineEmptyFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Runtime rt(
      {.mode = modeOf(state), .windowWidth = 1136, .windowHeight = 640, .renderEveryFrame = true});
  for (auto _ : state) rt.step(rt.frameMs());
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_EngineEmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Song 3 outside in the steady snow, 60 decorations on the tree (null scene when it never came).
struct OutsideScene {
  app::testing::ScratchFolder scratch;
  std::unique_ptr<app::Application> a;
  std::shared_ptr<app::song3Scene> scene;

  explicit OutsideScene(engine::RuntimeMode mode) : a(makeApp(scratch, mode)) {
    auto& rt = a->runtime();
    toMenu(*a);
    tapSign3(*a);
    stepUntil(rt,
              [&] { return rt.scenes().currentSceneName() == "song3Scene" && !rt.scenes().isTransitioning(); });
    rt.advance(2600);
    scene = std::dynamic_pointer_cast<app::song3Scene>(rt.scenes().currentScene());
    if (!scene) return;
    app::testing::dressTreeFully(*scene);
    rt.tap(scene->layout->outsideButton->x, scene->layout->outsideButton->y);
    rt.advance(20000);  // the snow reaches its steady state
  }
};

void BM_Song3OutsideFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  OutsideScene outside(modeOf(state));
  if (!outside.scene) {
    state.SkipWithError("song 3 never came on screen");
    return;
  }
  auto& rt = outside.a->runtime();
  const auto counts = app::testing::countsOf(*outside.scene);
  for (auto _ : state) rt.step(rt.frameMs());
  state.counters["decorations"] = counts.decorations;
  state.counters["snow"] = counts.snow;
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song3OutsideFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The raw work of the same pixels: one frame of that scene (every triangle and texture of it)
// drawn straight through SDL, again and again.
void BM_Song3OutsideRawSdlFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  OutsideScene outside(engine::RuntimeMode::headless);
  if (!outside.scene) {
    state.SkipWithError("song 3 never came on screen");
    return;
  }
  auto& rt = outside.a->runtime();
  benchraw::RawSdlFrame raw(rt.lastDrawList(), rt.screen());
  for (auto _ : state) raw.frame();
  state.counters["triangles"] = static_cast<double>(raw.triangles());
  state.SetLabel("raw SDL, headless pixels");
}
BENCHMARK(BM_Song3OutsideRawSdlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
