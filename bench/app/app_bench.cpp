// The app's start-up to its first menu frame, and the menu's frame cost with four swinging
// signs, each beside the raw cost of the same work in the back end: decoding the menu's files
// for start-up, drawing the same pictures without the app (no physics, no listeners) for a frame.
// Headless runs draw through SDL's offscreen driver (software OpenGL) at 1136 × 640.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/application.hpp"
#include "app/scenes/menuScene.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/display/display.hpp"
#include "engine/gfx/sheet.hpp"

namespace {

std::unique_ptr<app::Application> makeApp(const app::testing::ScratchFolder& scratch,
                                          engine::RuntimeMode mode) {
  app::ApplicationOptions o = app::testing::scratchApplicationOptions(scratch, mode);
  o.runtime.windowWidth = 1136;
  o.runtime.windowHeight = 640;
  o.runtime.renderEveryFrame = true;
  return std::make_unique<app::Application>(std::move(o));
}

// Steps until the menu is the current scene, then draws one more frame: the first menu frame.
void runToFirstMenuFrame(app::Application& a) {
  a.start();
  auto& rt = a.runtime();
  while (rt.scenes().currentSceneName() != "menuScene") rt.step(rt.frameMs());
  rt.step(rt.frameMs());
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
  const auto mode = state.range(0) ? engine::RuntimeMode::headless : engine::RuntimeMode::logic;
  engine::LogCapture quiet;
  for (auto _ : state) {
    app::testing::ScratchFolder scratch;
    auto a = makeApp(scratch, mode);
    runToFirstMenuFrame(*a);
    benchmark::DoNotOptimize(a->runtime().frameCount());
    state.PauseTiming();
    a.reset();
    engine::trimTextureCache();
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "headless pixels" : "logic (no renderer)");
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

// The raw work of the same start-up: decoding the menu's pictures and whole sounds (the list the
// loading scene decodes ahead, and the lyrics font) and opening its three streams, at the app's
// own mixing rate (the studio's, so nothing is resampled, as in the app), nothing else.
void BM_RawMenuFilesDecode(benchmark::State& state) {
  const std::string root = TINSEL_DEFAULT_ASSET_DIR;
  engine::setAssetRoot(root);
  engine::Mixer mixer({.sampleRate = engine::AudioSystemOptions{}.sampleRate});
  app::sceneAssets files = app::menuScene::preloadList();
  files.pictures.push_back("font/SmokyGlass_Big_Blue.png");
  engine::LogCapture quiet;
  for (auto _ : state) {
    for (const auto& picture : files.pictures)
      benchmark::DoNotOptimize(engine::loadPicture(root + "/" + picture).width);
    std::vector<engine::AudioSource> sounds;
    for (const auto& sound : files.sounds) sounds.push_back(mixer.loadSound(root + "/" + sound));
    for (const char* stream : {"menu/sfx/ding.mp3", "menu/sfx/fall.mp3", "menu/music/main.mp3"})
      sounds.push_back(mixer.openStream(root + "/" + stream));
    for (auto& s : sounds) mixer.release(s);
  }
}
BENCHMARK(BM_RawMenuFilesDecode)->Unit(benchmark::kMillisecond)->Iterations(8);

// One menu frame with the four signs swinging under physics, drawn every frame.
void BM_MenuFrame(benchmark::State& state) {
  const auto mode = state.range(0) ? engine::RuntimeMode::headless : engine::RuntimeMode::logic;
  engine::LogCapture quiet;
  app::testing::ScratchFolder scratch;
  auto a = makeApp(scratch, mode);
  runToFirstMenuFrame(*a);
  auto& rt = a->runtime();
  rt.advance(2000);  // touches on, the Parents button in place
  for (auto _ : state) rt.step(rt.frameMs());
  state.SetLabel(state.range(0) ? "headless pixels" : "logic (no renderer)");
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same pictures as the menu (background and four sign frames) drawn by a bare runtime.
void BM_RawMenuPicturesFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Runtime rt({.mode = engine::RuntimeMode::headless,
                      .windowWidth = 1136,
                      .windowHeight = 640,
                      .assetRoot = TINSEL_DEFAULT_ASSET_DIR,
                      .renderEveryFrame = true});
  auto bg = engine::Image::create("menu/images/bg.jpg", 1140, 720);
  bg->x = 480;
  bg->y = 320;
  rt.stage()->insert(bg);
  auto sheet = engine::loadSpriteSheet("menu/images/menu.png");
  std::vector<engine::SpritePtr> signs;
  for (int i = 0; i < 4; ++i) {
    auto s = engine::Sprite::create(sheet, i + 1);
    s->x = i % 2 ? 720 : 240;
    s->y = i < 2 ? 160 : 480;
    rt.stage()->insert(s);
    signs.push_back(s);
  }
  for (auto _ : state) {
    for (auto& s : signs) s->rotation = s->rotation > 3 ? -3 : s->rotation + 0.1f;
    rt.step(rt.frameMs());
  }
}
BENCHMARK(BM_RawMenuPicturesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
