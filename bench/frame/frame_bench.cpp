// Frame cost of N rotating sprites through the engine (update + draw list + submission) beside
// the raw SDL_RenderGeometry call for the same triangles. Both draw headless through SDL's
// offscreen driver into a 1136 × 640 surface; read the `ratio` counter of BM_FrameRatio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

// Times the engine and hand-written SDL calls on the same field of turning sprites. Both scenes
// take their pixels and positions from helpers that depend only on a sprite's index, so a change
// there reaches both sides alike. Each scene does its setup in its constructor, ahead of the timed
// loop; after that one frame() call turns the sprites a step and draws them. The last benchmark
// alternates the two scenes and divides their summed times.
constexpr int kWidth = 1136, kHeight = 640;
constexpr int kCell = 32;

// `i` is a byte offset, so it moves four at a time, and the casts wrap at 256: pixel 10 has i =
// 40, red 280 - 256 = 24 and green 120. Alpha stays at 255, so the sheet is opaque.
Picture sheetPixels() {
  Picture p = Picture::blank(kCell * 4, kCell);
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = static_cast<std::uint8_t>(i * 7);
    p.rgba[i + 1] = static_cast<std::uint8_t>(i * 3);
    p.rgba[i + 2] = 200;
    p.rgba[i + 3] = 255;
  }
  return p;
}

// Spreads sprites without random numbers, so each run gets the same layout. Results stay within 40
// to 939: i = 25 gives 925 % 900 = 25, so 65.
float spriteX(int i) {
  return 40 + (i * 37) % 900;
}
float spriteY(int i) {
  return 40 + (i * 53) % 560;
}

// The engine side: N sprites of a sheet, turned a little every frame by a frame listener.
struct EngineScene {
  Runtime rt{{.mode = RuntimeMode::headless,
              .windowWidth = kWidth,
              .windowHeight = kHeight,
              .renderEveryFrame = true}};
  std::vector<SpritePtr> sprites;
  explicit EngineScene(int n) {
    SheetOptions sheet;
    for (int f = 0; f < 4; ++f) sheet.frames.push_back({f * kCell, 0, kCell, kCell});
    sheet.sheetContentWidth = kCell * 4;
    sheet.sheetContentHeight = kCell;
    auto sheetPtr = std::make_shared<const SpriteSheet>(makeTexture(sheetPixels()), sheet);
    for (int i = 0; i < n; ++i) {
      // Frame numbers start at 1 here, while RawScene counts its cells from 0; both pick the cell
      // by i % 4.
      auto s = Sprite::create(sheetPtr, 1 + i % 4);
      s->x = spriteX(i);
      s->y = spriteY(i);
      sprites.push_back(s);
      rt.stage()->insert(s);
    }
    // The listener keeps `this`, so the scene must stay at one address while the runtime can still
    // call it.
    rt.frames().add([this](const FrameEvent&) {
      for (auto& s : sprites) s->rotation += 1;
    });
  }
  void frame() { rt.step(1000.0 / 60); }
};

// The raw side: the same quads computed by hand and drawn with one SDL_RenderGeometry call.
struct RawScene {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int n;
  float angle = 0;
  explicit RawScene(int count) : n(count) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("raw", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    Picture p = sheetPixels();
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    // The pitch is in bytes: 128 pixels of 4 bytes make 512.
    SDL_UpdateTexture(texture, nullptr, p.rgba.data(), p.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    vertices.resize(static_cast<std::size_t>(n) * 4);
    // Two triangles share each quad's diagonal, so quad 1 gets 4, 5, 6 and 4, 6, 7. Indices don't
    // change afterwards; frame() rewrites only the vertices.
    for (int i = 0; i < n; ++i)
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(i * 4 + k);
  }
  // The texture goes before its renderer, because SDL_DestroyRenderer also frees the renderer's
  // textures. SDL counts subsystem inits, so this quit only balances the constructor's own.
  ~RawScene() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void frame() {
    angle += 1;
    float rad = angle * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad), h = kCell / 2.f;
    const float cx[4] = {-h, h, h, -h}, cy[4] = {-h, -h, h, h};
    for (int i = 0; i < n; ++i) {
      int f = i % 4;
      float u0 = f * 0.25f, u1 = u0 + 0.25f;
      const float us[4] = {u0, u1, u1, u0}, vs[4] = {0, 0, 1, 1};
      for (int k = 0; k < 4; ++k) {
        SDL_Vertex& v = vertices[static_cast<std::size_t>(i) * 4 + k];
        // Rotates the corner about the sprite's centre, then moves it into place. At 90 degrees
        // corner (-16, -16) becomes (16, -16), a clockwise turn since y grows downwards.
        v.position = {spriteX(i) + cs * cx[k] - sn * cy[k] + 88, spriteY(i) + sn * cx[k] + cs * cy[k]};
        v.color = {255, 255, 255, 255};
        v.tex_coord = {us[k], vs[k]};
      }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderPresent(renderer);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  EngineScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The runtime is never stepped here, so the frame listener doesn't run and the loop turns the
// sprites itself. DoNotOptimize keeps the otherwise unread list from being discarded.
void BM_EngineFrameWithoutSubmission(benchmark::State& state) {
  EngineScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (auto& s : scene.sprites) s->rotation += 1;
    DrawList list;
    DrawContext context(list);
    context.drawChild(*scene.rt.stage());
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawGeometryFrame(benchmark::State& state) {
  RawScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both sides in one benchmark, in blocks of frames (so the GL context switches rarely).
void BM_FrameRatio(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  EngineScene engineScene(n);
  RawScene rawScene(n);
  using Clock = std::chrono::steady_clock;
  double engineMs = 0, rawMs = 0;
  constexpr int kBlock = 20;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) engineScene.frame();
    auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) rawScene.frame();
    auto t2 = Clock::now();
    // `t1` closes the engine block and opens the raw one, so no time falls between them.
    engineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    rawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double frames = static_cast<double>(state.iterations()) * kBlock;
  state.counters["engine_ms_per_frame"] = engineMs / frames;
  state.counters["raw_ms_per_frame"] = rawMs / frames;
  state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0;
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrameWithoutSubmission)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGeometryFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
// Ten iterations of 20-frame blocks give 200 frames a side.
BENCHMARK(BM_FrameRatio)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(10);
