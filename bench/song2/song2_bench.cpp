// Song 2's costs, each beside the engine's empty frame: a frame of the band with ten fingers on
// the notes and three characters on the hills; the mixer with all 32 channels playing note
// sounds; and the longest frame from the tap on sign 2 until the scene is on screen with its 144
// note sounds. Headless runs draw every frame through SDL's offscreen driver (software OpenGL)
// at 1136 × 640; logic runs build the draw list only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/application.hpp"
#include "app/song2/song2Scene.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/audio/device.hpp"
#include "engine/gfx/texture.hpp"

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

void tapSign2(app::Application& a) {
  const auto b = a.runtime().findByName("sign2")->contentBounds();
  a.runtime().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

std::shared_ptr<app::song2Scene> enter(app::Application& a) {
  auto& rt = a.runtime();
  toMenu(a);
  tapSign2(a);
  stepUntil(rt, [&] { return rt.scenes().currentSceneName() == "song2Scene" && !rt.scenes().isTransitioning(); });
  rt.advance(2600);
  return std::dynamic_pointer_cast<app::song2Scene>(rt.scenes().currentScene());
}

void BM_EngineEmptyFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Runtime rt({.mode = modeOf(state), .windowWidth = 1136, .windowHeight = 640, .renderEveryFrame = true});
  for (auto _ : state) rt.step(rt.frameMs());
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_EngineEmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Ten fingers on the angel's notes (two on the first), every voice looping and every picture
// rocking, while a snowman, a rabbit and a santa are on the hills.
void BM_Song2TenFingersThreeCharacters(benchmark::State& state) {
  engine::LogCapture quiet;
  app::testing::ScratchFolder scratch;
  auto a = makeApp(scratch, modeOf(state));
  auto& rt = a->runtime();
  auto scene = enter(*a);
  scene->characters->characterTimer.cancel();
  auto pressNote = [&](int n, engine::TouchId finger) {
    const auto b = scene->band->notes().at(static_cast<size_t>(n - 1))->instrument->contentBounds();
    rt.touch(engine::TouchPhase::began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, finger);
  };
  for (int n = 1; n <= 9; ++n) pressNote(n, n);
  pressNote(1, 10);
  // The santa crosses for 6 to 12 s and the snowman stays 10 s: the rabbit leaps again and again.
  scene->characters->newSnowman();
  scene->characters->newSanta();
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 60 == 0) {
      state.PauseTiming();
      for (const auto& c : scene->characters->live())
        if (c->kind == app::song2::characterKind::rabbit) c->destroy();
      scene->characters->newRabbit();
      if (scene->characters->live().size() < 3) {
        scene->characters->newSnowman();
        scene->characters->newSanta();
      }
      state.ResumeTiming();
    }
    rt.step(rt.frameMs());
  }
  int voices = 0;
  for (int ch = 1; ch <= engine::Mixer::channelCount; ++ch) voices += a->context().mixer.isChannelPlaying(ch);
  state.counters["voices"] = voices;
  state.counters["characters"] = static_cast<double>(scene->characters->live().size());
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song2TenFingersThreeCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// All 32 channels busy with note sounds (every fourth of the 144, from each instrument,
// looping alike): the cost of mixing one 60th of a second (16.7 ms of sound).
void BM_Song2MixerThirtyTwoChannels(benchmark::State& state) {
  engine::LogCapture quiet;
  app::testing::ScratchFolder scratch;
  auto a = makeApp(scratch, engine::RuntimeMode::logic);  // for its asset folder
  engine::Mixer mixer({.sampleRate = 44100});
  std::vector<engine::AudioSource> notes;
  const auto& files = app::song2::noteSoundFiles();
  for (size_t i = 0; i < files.size() && notes.size() < engine::Mixer::channelCount; i += 4)
    notes.push_back(mixer.loadSound(a->context().folders.resourcePath("song2/sfx/" + files[i].file).string()));
  for (size_t k = 0; k < notes.size(); ++k) mixer.play(notes[k], {.channel = int(k) + 1, .loops = engine::Mixer::forever});
  const int64_t block = 44100 / 60;
  std::vector<float> out(static_cast<size_t>(block) * 2);
  for (auto _ : state) {
    mixer.render(out.data(), block);
    benchmark::DoNotOptimize(out.data());
  }
  int busy = 0;
  for (int ch = 1; ch <= engine::Mixer::channelCount; ++ch) busy += mixer.isChannelPlaying(ch);
  state.counters["channels"] = busy;
}
BENCHMARK(BM_Song2MixerThirtyTwoChannels)->Unit(benchmark::kMicrosecond);

// Each iteration times every frame from the tap on sign 2 until the strip has glided back once
// the scene is on screen (the 144 note sounds decoded on the way), and reports the longest one.
void BM_Song2EnterLongestFrame(benchmark::State& state) {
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

    tapSign2(*a);
    double longest = 0, next = 0;
    int frames = 0;
    const double end = rt.elapsedMs() + 1600 + 500 + 2500;
    while (rt.elapsedMs() < end) {
      const auto t0 = std::chrono::steady_clock::now();
      rt.step(rt.frameMs());
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      next = std::max(next, std::min(ms, longest));
      longest = std::max(longest, ms);
      ++frames;
    }
    state.SetIterationTime(longest / 1000.0);
    longestOfAll = std::max(longestOfAll, longest);
    nextOfAll = std::max(nextOfAll, next);
    framesEntering = frames;

    state.PauseTiming();
    a.reset();
    state.ResumeTiming();
  }
  state.counters["worstMs"] = longestOfAll;
  state.counters["nextWorstMs"] = nextOfAll;
  state.counters["frames"] = framesEntering;
  state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Song2EnterLongestFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
