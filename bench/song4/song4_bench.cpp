// Song 4's frame costs, each beside the engine's empty frame: a frame of the page turn over the
// real scene, the village with six lit houses and full piles, the longest frame from the tap on
// sign 4 until the toys are shown, and the longest frame of the take-off with the snapshot and
// the page turn (and how many of its frames take over 33 ms). Headless runs draw every frame
// through SDL's offscreen driver (software OpenGL) at 1136 × 640; logic runs build the draw list
// only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/application.hpp"
#include "app/song4/song4HouseTables.hpp"
#include "app/song4/song4Scene.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/display/display.hpp"

namespace {

engine::RuntimeMode modeOf(const benchmark::State& state) {
  return state.range(0) ? engine::RuntimeMode::headless : engine::RuntimeMode::logic;
}
const char* labelOf(const benchmark::State& state) { return state.range(0) ? "headless pixels" : "logic"; }

std::unique_ptr<app::Application> makeApp(const app::testing::ScratchFolder& scratch, engine::RuntimeMode mode) {
  app::ApplicationOptions o = app::testing::scratchApplicationOptions(scratch, mode);
  o.runtime.windowWidth = 1136;
  o.runtime.windowHeight = 640;
  o.runtime.renderEveryFrame = true;
  auto a = std::make_unique<app::Application>(std::move(o));
  a->start();
  return a;
}

// Steps until `done` for as long as the decoding workers take (they go by the wall clock, the
// steps do not: the loading scene holds until the menu's pictures are decoded); gives up after a
// minute with a line on stderr.
void stepUntil(engine::Runtime& rt, const std::function<bool()>& done, const char* what = "the state waited for") {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      std::fprintf(stderr, "bench_song4: %s never came\n", what);
      std::abort();
    }
    rt.step(rt.frameMs());
  }
}

void toMenu(app::Application& a) {
  auto& rt = a.runtime();
  stepUntil(
      rt, [&] { return rt.scenes().currentSceneName() == "menuScene" && rt.findByName("sign4"); }, "the menu");
  rt.advance(2000);
}

void tapCentre(engine::Runtime& rt, const engine::DisplayObjectPtr& object) {
  const auto b = object->contentBounds();
  rt.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

std::shared_ptr<app::song4Scene> enterSong4(app::Application& a) {
  auto& rt = a.runtime();
  tapCentre(rt, rt.findByName("sign4"));
  stepUntil(rt, [&] { return rt.scenes().currentSceneName() == "song4Scene" && !rt.scenes().isTransitioning(); });
  return std::dynamic_pointer_cast<app::song4Scene>(rt.scenes().currentScene());
}

// Picks the first icon of each stage and confirms, up to the bow's press.
void buildGift(engine::Runtime& rt, app::song4Scene& scene) {
  for (int stage = 1; stage <= 4; ++stage) {
    stepUntil(rt, [&] { return scene.gameStage == stage && scene.icons->isFullyShown(); });
    rt.advance(2600);  // the first toys glide along the strip and back
    tapCentre(rt, scene.icons->iconSprites.front().sprite);
    tapCentre(rt, scene.layout->checkButton.topImage);
  }
}

void BM_EngineEmptyFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Runtime rt({.mode = modeOf(state), .windowWidth = 1136, .windowHeight = 640, .renderEveryFrame = true});
  for (auto _ : state) rt.step(rt.frameMs());
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_EngineEmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The page half turned over the village, held there (its tween cancelled).
void BM_Song4PageTurnFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  app::testing::ScratchFolder scratch;
  auto a = makeApp(scratch, modeOf(state));
  auto& rt = a->runtime();
  toMenu(*a);
  auto scene = enterSong4(*a);
  buildGift(rt, *scene);
  stepUntil(rt, [&] { return scene->curlPage != nullptr; });
  rt.advance(750);
  rt.tweens().cancelFor(scene->curlPage.get());
  scene->curlPage->setEdgeX(0.3f);
  scene->curlPage->setAngle(-15);
  for (auto _ : state) rt.step(rt.frameMs());
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song4PageTurnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every house lit and full of gifts, the sleigh flying and the penguins playing.
void BM_Song4VillageFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  app::testing::ScratchFolder scratch;
  auto a = makeApp(scratch, modeOf(state));
  auto& rt = a->runtime();
  toMenu(*a);
  auto scene = enterSong4(*a);
  buildGift(rt, *scene);
  stepUntil(rt, [&] { return scene->touchEnabled && scene->delivery->isWatching(); });
  const auto texture = scene->giftImage->texture();
  const float giftW = scene->giftImage->width(), giftH = scene->giftImage->height();
  int gifts = 0;
  for (auto& house : scene->houses) {
    const auto& row = house->chimney();
    for (int count = 0; !app::song4::fillsHouse(count, giftH, row); ++count) {
      auto gift = engine::Image::create(texture, giftW, giftH);
      const auto spot = app::song4::pileSpotFor(count, giftH, row);
      gift->anchorY = 0;
      gift->xScale = gift->yScale = row.giftScale;
      gift->x = spot.downChimney ? house->getChimneyX() : house->houseX - row.winX;
      gift->y = house->houseY - spot.yUp;
      house->giftLayer->insert(gift);
      ++gifts;
    }
    house->isFull = true;
    house->shine->alpha = 1;
  }
  for (auto _ : state) rt.step(rt.frameMs());
  state.counters["gifts"] = gifts;
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song4VillageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Times every frame of `run` (which steps the runtime itself through `frame`) and reports the
// longest, the next longest and how many took longer than the 33 ms a frame may take.
struct FrameTimes {
  double longest = 0, next = 0, last = 0;
  int frames = 0, overBudget = 0;
  /// One step, and before it in the same frame `input` (what a touch does at the frame's start).
  void frame(engine::Runtime& rt, const std::function<void()>& input = {}) {
    const auto t0 = std::chrono::steady_clock::now();
    if (input) input();
    rt.step(rt.frameMs());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    next = std::max(next, std::min(ms, longest));
    longest = std::max(longest, ms);
    last = ms;
    overBudget += ms > 33;
    ++frames;
  }
};

// From the tap on sign 4 until the toys have faded in, 3500 ms after the scene is on screen.
void BM_Song4EnterLongestFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  double longestOfAll = 0, nextOfAll = 0, framesEntering = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app::testing::ScratchFolder scratch;
    auto a = makeApp(scratch, modeOf(state));
    auto& rt = a->runtime();
    toMenu(*a);
    engine::trimTextureCache();  // the scene's pictures load from their files as on a first visit
    state.ResumeTiming();
    tapCentre(rt, rt.findByName("sign4"));
    FrameTimes t;
    const double end = rt.elapsedMs() + 1600 + 500 + 4200;
    while (rt.elapsedMs() < end) t.frame(rt);
    state.SetIterationTime(t.longest / 1000.0);
    longestOfAll = std::max(longestOfAll, t.longest);
    nextOfAll = std::max(nextOfAll, t.next);
    framesEntering = t.frames;
    state.PauseTiming();
    a.reset();
    state.ResumeTiming();
  }
  state.counters["worstMs"] = longestOfAll;
  state.counters["nextWorstMs"] = nextOfAll;
  state.counters["frames"] = framesEntering;
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song4EnterLongestFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// From the bow's press through the take-off, the snapshot and the page turn, to the flight.
void BM_Song4SnapshotAndTurnLongestFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  double longestOfAll = 0, nextOfAll = 0, overBudget = 0, pressOfAll = 0, snapshotOfAll = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app::testing::ScratchFolder scratch;
    auto a = makeApp(scratch, modeOf(state));
    auto& rt = a->runtime();
    toMenu(*a);
    auto scene = enterSong4(*a);
    for (int stage = 1; stage <= 3; ++stage) {
      stepUntil(rt, [&] { return scene->gameStage == stage && scene->icons->isFullyShown(); });
      rt.advance(2600);
      tapCentre(rt, scene->icons->iconSprites.front().sprite);
      tapCentre(rt, scene->layout->checkButton.topImage);
    }
    stepUntil(rt, [&] { return scene->gameStage == 4 && scene->icons->isFullyShown(); });
    tapCentre(rt, scene->icons->iconSprites.front().sprite);
    state.ResumeTiming();
    FrameTimes t;
    // The press's frame captures the gift; the frame that starts the page turn, the workshop.
    t.frame(rt, [&] { tapCentre(rt, scene->layout->checkButton.topImage); });
    pressOfAll = std::max(pressOfAll, t.last);
    while (!(scene->touchEnabled && scene->delivery->isWatching()) && t.frames < 1200) {
      const bool noPageYet = !scene->curlPage;
      t.frame(rt);
      if (noPageYet && scene->curlPage) snapshotOfAll = std::max(snapshotOfAll, t.last);
    }
    for (int i = 0; i < 30; ++i) t.frame(rt);
    state.SetIterationTime(t.longest / 1000.0);
    longestOfAll = std::max(longestOfAll, t.longest);
    nextOfAll = std::max(nextOfAll, t.next);
    overBudget += t.overBudget;
    state.PauseTiming();
    scene.reset();  // before the app, whose mixer its sounds stop on the way out
    a.reset();
    state.ResumeTiming();
  }
  state.counters["worstMs"] = longestOfAll;
  state.counters["nextWorstMs"] = nextOfAll;
  state.counters["framesOver33ms"] = overBudget;
  state.counters["pressMs"] = pressOfAll;
  state.counters["snapshotMs"] = snapshotOfAll;
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song4SnapshotAndTurnLongestFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
