// The longest frames a child meets going into a song and playing in it: from the tap on the
// song's sign through the falling signs, the slide and the scene's opening moves (until it has
// settled), then each tap of the song's own actions with the frames after it. Frames are paced
// to the app's 60 per second on the wall clock, so that the workers decoding ahead get the real
// time the app gives them (a faster step would find the slide waiting on decodes no child sees).
// Headless runs draw every frame through SDL's offscreen driver (software OpenGL) at 1136 × 640;
// logic runs build the draw list only. Each later song adds its line to `songs`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/application.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/display/display.hpp"
#include "engine/gfx/renderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

/// One song: its number and the objects (by name) a child taps in it, one after the other.
struct SongEntry {
  int song;
  std::vector<std::string> taps;
  double settleMs;  ///< how long the scene's opening moves run once it is on screen
};

const std::vector<SongEntry> songs = {
    // Song 1: dress the snowman in four categories, finish, zoom, end placing, tap it (an
    // action with its sound), and start the next one (its rig loads).
    {1,
     {"eyes3", "category-nose", "nose2", "categoryListDown", "category-mouth", "mouth4", "pickerDoneButton",
      "zoomInButton", "finishButton", "snowman", "newButton"},
     2800},
    {2, {"piano", "harps", "bells"}, 4000},  // until the first rabbit has come (3 s)
    {3, {"sceneOutside", "sceneInside", "sceneOutside"}, 2600},
    {4, {"toy2", "checkButton"}, 6500},
};

const SongEntry& entryOf(int song) {
  for (const auto& entry : songs)
    if (entry.song == song) return entry;
  std::abort();
}

// `density` 2: a tablet's 2272 × 1280 pixels, which choose the "@2x" pictures.
std::unique_ptr<app::Application> makeApp(const app::testing::ScratchFolder& scratch, engine::RuntimeMode mode,
                                          int density = 1) {
  app::ApplicationOptions o = app::testing::scratchApplicationOptions(scratch, mode);
  o.runtime.windowWidth = 1136 * density;
  o.runtime.windowHeight = 640 * density;
  o.runtime.renderEveryFrame = true;
  auto a = std::make_unique<app::Application>(std::move(o));
  a->start();
  return a;
}

// Steps paced frames and keeps the longest; `BENCH_ENTRY_FRAMES=10` prints every frame over 10 ms.
class PacedFrames {
 public:
  PacedFrames(engine::Runtime& rt, std::string phase) : rt_(rt), phase_(std::move(phase)) {}
  /// One frame; `input` runs first inside the timed frame, as the window's events do.
  void step(const std::function<void()>& input = {}) {
    const auto t0 = Clock::now();
    if (input) input();
    rt_.step(rt_.frameMs());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (ms > longest) {
      next = longest;
      longest = ms;
    } else {
      next = std::max(next, ms);
    }
    ++frames;
    if (std::getenv("BENCH_ENTRY_FRAMES") && ms > std::atof(std::getenv("BENCH_ENTRY_FRAMES")))
      std::cerr << phase_ << " frame " << frames << ": " << ms << " ms\n";
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  void stepFor(double ms) {
    const double end = rt_.elapsedMs() + ms;
    while (rt_.elapsedMs() < end) step();
  }
  template <class Done>
  void stepUntil(Done done, int limit = 1200) {
    for (int i = 0; i < limit && !done(); ++i) step();
  }
  double longest = 0, next = 0;
  int frames = 0;

 private:
  engine::Runtime& rt_;
  std::string phase_;
};

void tapCentre(engine::Runtime& rt, const engine::DisplayObjectPtr& object) {
  if (!object) return;
  const auto b = object->contentBounds();
  rt.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

// state.range(0): song number; range(1): 1 for headless pixels.
void BM_SongEntryLongestFrame(benchmark::State& state) {
  const SongEntry& entry = entryOf(static_cast<int>(state.range(0)));
  const auto mode = state.range(1) ? engine::RuntimeMode::headless : engine::RuntimeMode::logic;
  const std::string scene = "song" + std::to_string(entry.song) + "Scene";
  engine::LogCapture quiet;
  double enterWorst = 0, enterNext = 0, actionWorst = 0, waitedFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app::testing::ScratchFolder scratch;
    auto a = makeApp(scratch, mode);
    auto& rt = a->runtime();
    for (int i = 0; i < 600 && rt.scenes().currentSceneName() != "menuScene"; ++i) rt.step(rt.frameMs());
    rt.advance(2000);
    engine::trimTextureCache();  // the song's pictures load from their files as on a first visit
    state.ResumeTiming();

    PacedFrames enter(rt, "enter");
    const double tapped = rt.elapsedMs();
    enter.step([&] { tapCentre(rt, rt.findByName("sign" + std::to_string(entry.song))); });
    enter.stepUntil([&] { return rt.scenes().currentSceneName() == scene; });
    waitedFrames = std::max(waitedFrames, (rt.elapsedMs() - tapped - 1600) / rt.frameMs());
    enter.stepUntil([&] { return !rt.scenes().isTransitioning(); });
    enter.stepFor(entry.settleMs);

    PacedFrames actions(rt, "actions");
    for (const auto& name : entry.taps) {
      actions.step([&] { tapCentre(rt, rt.findByName(name)); });
      actions.stepFor(1000);
    }
    state.SetIterationTime(std::max(enter.longest, actions.longest) / 1000.0);
    enterWorst = std::max(enterWorst, enter.longest);
    enterNext = std::max(enterNext, enter.next);
    actionWorst = std::max(actionWorst, actions.longest);

    state.PauseTiming();
    a.reset();
    state.ResumeTiming();
  }
  state.counters["enterWorstMs"] = enterWorst;
  state.counters["enterNextMs"] = enterNext;
  state.counters["actionWorstMs"] = actionWorst;
  state.counters["slideWaitFrames"] = waitedFrames;
  state.SetLabel(state.range(1) ? "headless pixels" : "logic");
}

// Memory over round trips menu → song → menu: the resident size after the first trip and after
// the last, the peak, and the heap's growth per trip (glibc's count of bytes in use, large blocks
// mapped apart included). Decodes are
// waited for at each slide, so every trip does the same work however fast the workers are.
long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return 0;
}

double heapMb() {
#if defined(__GLIBC__)
  const auto info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);  // blocks in the heap and mapped apart
#else
  return 0;
#endif
}

// `BENCH_TRIPS_LOG=1`: one line a trip, to tell the allocator's share of the resident size from
// the rest (threads' stacks, mappings of libraries). With `BENCH_TRIPS_TRIM=1` as well, the line
// ends with the resident size after a trim of the allocator's free memory: what the app could
// still give back (the trim changes the later trips' figures, so not for a measured run).
void logTrip(int trip) {
  std::size_t mappings = 0;
  {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) ++mappings;
  }
  std::cerr << "trip " << trip << ": textures " << engine::Texture::liveCount() << ", heap " << heapMb()
            << " MB";
#if defined(__GLIBC__)
  const auto info = mallinfo2();
  std::cerr << " (arenas " << static_cast<double>(info.arena) / (1 << 20) << " MB, free in them "
            << static_cast<double>(info.fordblks) / (1 << 20) << " MB)";
#endif
  std::cerr << ", resident " << statusKb("VmRSS:") / 1024.0 << " MB (anonymous " << statusKb("RssAnon:") / 1024.0
            << "), threads " << statusKb("Threads:") << ", mappings " << mappings;
#if defined(__GLIBC__)
  if (std::getenv("BENCH_TRIPS_TRIM")) {
    malloc_trim(0);
    std::cerr << ", resident after a trim now " << statusKb("VmRSS:") / 1024.0 << " MB";
  }
#endif
  std::cerr << "\n";
}

// With `BENCH_TRIPS_LOG`, the peak of each part of a trip: the kernel's high-water mark is read and
// reset between the parts (the process's peak is the largest of them).
class PartPeaks {
 public:
  PartPeaks() : on_(std::getenv("BENCH_TRIPS_LOG") != nullptr) {}
  /// Ends the part called `name`: keeps its peak and starts the next part from the present size.
  void endPart(const char* name) {
    if (!on_) return;
    const double mb = statusKb("VmHWM:") / 1024.0;
    peak_ = std::max(peak_, mb);
    parts_ += std::string(parts_.empty() ? "" : ", ") + name + " " + std::to_string(static_cast<int>(mb + 0.5));
    std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the present resident size
  }
  /// The parts' peaks since the last call, for the trip's line.
  std::string take() { return std::exchange(parts_, std::string()); }
  /// The process's peak so far (VmHWM itself when the parts are not measured).
  double peakMb() const { return std::max(peak_, statusKb("VmHWM:") / 1024.0); }

 private:
  bool on_;
  double peak_ = 0;
  std::string parts_;
};

void BM_SongRoundTripMemory(benchmark::State& state) {
  const SongEntry& entry = entryOf(static_cast<int>(state.range(0)));
  const auto mode = state.range(1) ? engine::RuntimeMode::headless : engine::RuntimeMode::logic;
  // BENCH_TRIPS=5 runs fewer trips (for a heap profiler).
  const int trips = std::getenv("BENCH_TRIPS") ? std::atoi(std::getenv("BENCH_TRIPS")) : static_cast<int>(state.range(2));
  const int density = static_cast<int>(state.range(3));
  const std::string scene = "song" + std::to_string(entry.song) + "Scene";
  engine::LogCapture quiet;
  for (auto _ : state) {
    app::testing::ScratchFolder scratch;
    auto a = makeApp(scratch, mode, density);
    auto& rt = a->runtime();
    a->context().preloads.setWaitsForDecodes(true);
    auto stepUntil = [&](auto done) {
      for (int i = 0; i < 1200 && !done(); ++i) rt.step(rt.frameMs());
    };
    auto onScreen = [&](const std::string& name) {
      return rt.scenes().currentSceneName() == name && !rt.scenes().isTransitioning();
    };
    PartPeaks peaks;
    stepUntil([&] { return onScreen("menuScene"); });
    rt.advance(2000);
    peaks.endPart("start");
    if (std::getenv("BENCH_TRIPS_LOG")) std::cerr << "peak before the trips: " << peaks.take() << " MB\n";
    double rssFirstMb = 0, heapFirstMb = 0;
    for (int trip = 1; trip <= trips; ++trip) {
      tapCentre(rt, rt.findByName("sign" + std::to_string(entry.song)));
      stepUntil([&] { return onScreen(scene); });
      peaks.endPart("entering");
      rt.advance(entry.settleMs);
      for (const auto& name : entry.taps) {
        tapCentre(rt, rt.findByName(name));
        rt.advance(500);
      }
      peaks.endPart("playing");
      tapCentre(rt, rt.findByName("homeButton"));
      stepUntil([&] { return onScreen("menuScene"); });
      rt.advance(1000);
      peaks.endPart("leaving");
      if (std::getenv("BENCH_TRIPS_LOG")) {
        std::cerr << "peaks " << peaks.take() << " MB; ";
        logTrip(trip);
      }
      if (trip == 1) {
        rssFirstMb = statusKb("VmRSS:") / 1024.0;
        heapFirstMb = heapMb();
      }
    }
    state.counters["rssAfter1Mb"] = rssFirstMb;
    state.counters["rssAfterLastMb"] = statusKb("VmRSS:") / 1024.0;
    state.counters["peakMb"] = peaks.peakMb();
    state.counters["heapGrowthKbPerTrip"] = (heapMb() - heapFirstMb) * 1024 / std::max(1, trips - 1);
    state.counters["inputEntries"] = rt.input().objectEntryCount();
    state.counters["liveTextures"] = static_cast<double>(engine::Texture::liveCount());
    state.counters["uploadedTextures"] = rt.renderer() ? static_cast<double>(rt.renderer()->uploadedCount()) : 0;
  }
  state.SetLabel(std::string(state.range(1) ? "headless pixels" : "logic") + (density == 2 ? ", tablet density" : ""));
}

void registerSongs() {
  for (const auto& entry : songs)
    for (int pixels : {0, 1})
      benchmark::RegisterBenchmark("BM_SongEntryLongestFrame", BM_SongEntryLongestFrame)
          ->Args({entry.song, pixels})
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
  // One process per figure is best (the peak is the process's): pick one with --benchmark_filter.
  // Arguments: song, pixels, trips, density.
  for (const auto& entry : songs) {
    for (int trips : {50, 1000})
      benchmark::RegisterBenchmark("BM_SongRoundTripMemory", BM_SongRoundTripMemory)
          ->Args({entry.song, 0, trips, 1})
          ->Unit(benchmark::kSecond)
          ->Iterations(1);
    for (int density : {1, 2})
      benchmark::RegisterBenchmark("BM_SongRoundTripMemory", BM_SongRoundTripMemory)
          ->Args({entry.song, 1, 50, density})
          ->Unit(benchmark::kSecond)
          ->Iterations(1);
  }
}

const int registered = (registerSongs(), 0);

}  // namespace
