// Frame cost of a full-screen page mid-turn (its fold moving every frame, so it is laid out
// again each time) beside the same frame with the page's picture as a plain full-screen image.
// Both draw headless through SDL's offscreen driver into a 1136 × 640 surface; read the `ratio`
// counter of BM_PageTurnRatio. BM_FoldLayout is the geometry alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/display/display.hpp"
#include "engine/pagecurl/page_curl.hpp"
#include "engine/runtime/runtime.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 1136, kHeight = 640;

Picture screenPicture(std::uint8_t blue) {
  Picture p = Picture::blank(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* px = &p.rgba[(std::size_t(y) * kWidth + x) * 4];
      px[0] = std::uint8_t(x * 255 / kWidth);
      px[1] = std::uint8_t(y * 255 / kHeight);
      px[2] = blue;
      px[3] = 255;
    }
  return p;
}

// A background picture with either a plain picture or a page over the whole visible screen.
struct Frame {
  Runtime rt{{.mode = RuntimeMode::headless,
              .windowWidth = kWidth,
              .windowHeight = kHeight,
              .renderEveryFrame = true}};
  pagecurl::PageCurlPtr page;
  float phase = 0;

  explicit Frame(bool withPage) {
    VisibleArea screen = rt.visibleArea();
    Bounds box{screen.originX, screen.originY, screen.right(), screen.bottom()};
    rt.stage()->insert(cover(Image::create(makeTexture(screenPicture(40))), box));
    TexturePtr picture = makeTexture(screenPicture(200));
    if (withPage) {
      page = pagecurl::PageCurl::create(box);
      page->setImage(picture);
      rt.stage()->insert(page);
    } else {
      rt.stage()->insert(cover(Image::create(picture), box));
    }
  }
  static ImagePtr cover(ImagePtr image, const Bounds& box) {
    image->anchorX = image->anchorY = 0;
    image->x = box.xMin;
    image->y = box.yMin;
    image->setWidth(box.width());
    image->setHeight(box.height());
    return image;
  }
  void step() {
    if (page) {
      // Half-way through a turn, moving a little each frame.
      phase = phase > 0.02f ? 0 : phase + 0.001f;
      page->setEdgeX(0.3f + phase);
      page->setAngle(-15 + phase * 100);
    }
    rt.step(1000.0 / 60);
  }
};

void BM_PageMidTurnFrame(benchmark::State& state) {
  Frame frame(true);
  for (auto _ : state) frame.step();
}

void BM_PlainImageFrame(benchmark::State& state) {
  Frame frame(false);
  for (auto _ : state) frame.step();
}

// Both frames in one benchmark, in blocks (so the GL context switches rarely).
void BM_PageTurnRatio(benchmark::State& state) {
  Frame withPage(true), plain(false);
  using Clock = std::chrono::steady_clock;
  double pageMs = 0, plainMs = 0;
  constexpr int kBlock = 20;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) withPage.step();
    auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) plain.step();
    auto t2 = Clock::now();
    pageMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    plainMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double frames = double(state.iterations()) * kBlock;
  state.counters["page_ms_per_frame"] = pageMs / frames;
  state.counters["plain_ms_per_frame"] = plainMs / frames;
  state.counters["ratio"] = plainMs > 0 ? pageMs / plainMs : 0;
}

void BM_FoldLayout(benchmark::State& state) {
  float edge = 0.3f;
  for (auto _ : state) {
    edge = edge > 0.32f ? 0.3f : edge + 0.0001f;
    auto layout = pagecurl::layoutFold({.width = kWidth,
                                        .height = kHeight,
                                        .fold = {edge, 0.5f, -15},
                                        .curlRadius = 0.06f * kHeight,
                                        .shadowWidth = 0.06f * kHeight});
    benchmark::DoNotOptimize(layout.back.data());
  }
}

}  // namespace

BENCHMARK(BM_PageMidTurnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainImageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurnRatio)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FoldLayout)->Unit(benchmark::kMicrosecond);
