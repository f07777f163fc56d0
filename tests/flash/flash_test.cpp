// No scene flashes more than three times a second: the counter on made-up frames that do and do
// not flash, then on the headless app's frames of the start and menu and of every song scene
// (entering, playing with its controls, leaving), twinkling lights and snow included.
#include <gtest/gtest.h>

#include <functional>

#include "app/testing/songWorld.hpp"
#include "tests/flash/flashCounter.hpp"

namespace {

using flashcheck::flashCounter;

constexpr int kW = 1136, kH = 640;

// A frame of one grey level, with a `size` square of level `spot` at the top left.
engine::Picture frameOf(int grey, int spot = -1, int size = 0) {
  engine::Picture p = engine::Picture::blank(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int v = (spot >= 0 && x < size && y < size) ? spot : grey;
      auto* px = &p.rgba[static_cast<size_t>((y * kW + x) * 4)];
      px[0] = px[1] = px[2] = static_cast<unsigned char>(v);
      px[3] = 255;
    }
  return p;
}

TEST(FlashCounter, CountsOnlyLargeOpposingChangesOfADarkerState) {
  struct Case {
    const char* what;
    double hz;              // changes of picture a second (two make one flash)
    engine::Picture a, b;   // the two pictures shown in turn
    int atMost, atLeast;    // flashes counted in the worst second
  } cases[] = {
      {"a steady screen", 10, frameOf(128), frameOf(128), 0, 0},
      {"the whole screen black and white at 10 changes a second", 10, frameOf(0), frameOf(255), 5, 5},
      {"black and white at 6 changes a second", 6, frameOf(0), frameOf(255), 3, 3},
      {"a small spot blinking fast", 20, frameOf(0, 255, 120), frameOf(0, 0, 120), 0, 0},
      {"a spot half a region wide blinking", 10, frameOf(0, 255, 260), frameOf(0, 0, 260), 5, 5},
      {"dim greys, less than a tenth apart", 20, frameOf(40), frameOf(70), 0, 0},
      {"bright whites, the darker above 0.8", 20, frameOf(235), frameOf(255), 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    flashCounter counter;
    const double frameMs = 1000.0 / 60;
    const int framesPerChange = static_cast<int>(60 / c.hz);
    for (int f = 0; f < 120; ++f) counter.addFrame((f / framesPerChange) % 2 ? c.b : c.a, f * frameMs);
    EXPECT_LE(counter.worstPerSecond(), c.atMost) << counter.worstPlace();
    EXPECT_GE(counter.worstPerSecond(), c.atLeast);
  }
}

// Steps the headless app frame by frame for `ms`, feeding every frame to the counter.
void watch(app::testing::AppHarness& h, flashCounter& counter, double ms) {
  const double end = h.runtime().elapsedMs() + ms;
  while (h.runtime().elapsedMs() < end) {
    h.runtime().step(h.runtime().frameMs());
    counter.addFrame(h.runtime().screenshot(), h.runtime().elapsedMs());
  }
}

const app::testing::HarnessOptions headless{.mode = engine::RuntimeMode::headless};

TEST(FlashSafety, TheStartAndTheMenuWithTheParentsArea) {
  app::testing::AppHarness h(headless);
  flashCounter counter;
  watch(h, counter, 6000);  // loading, the slide, the signs swinging in
  auto parents = h.find("parentsButton");
  ASSERT_TRUE(parents);
  const auto p = app::testing::AppHarness::centreOf(parents);
  h.touchDown(p.x, p.y);
  watch(h, counter, 2200);  // the dots fill, the area opens
  h.touchUp(p.x, p.y);
  watch(h, counter, 1000);
  h.pressBack();
  watch(h, counter, 1500);
  EXPECT_FALSE(h.overlayName().size()) << "the parents area stayed open";
  EXPECT_LE(counter.worstPerSecond(), 3) << counter.worstPlace();
}

class FlashSafetySong : public ::testing::TestWithParam<int> {};

TEST_P(FlashSafetySong, EnteringPlayingAndLeaving) {
  const int song = GetParam();
  app::testing::SongWorld w(song, headless);
  if (!w.h.context().hasScene(w.sceneName())) GTEST_SKIP() << w.sceneName() << " is not built yet";
  flashCounter counter;
  ASSERT_TRUE(w.h.advanceToMenu());
  w.h.tap(w.h.find("sign" + std::to_string(song)));
  watch(w.h, counter, 2600);  // the signs fall, the slide
  ASSERT_EQ(w.h.currentScene(), w.sceneName());
  watch(w.h, counter, 6000);  // the song begins, its characters and lights move
  if (auto frame = w.scene(); frame && frame->playStopButtons.stop) w.h.tap(frame->playStopButtons.stop);
  watch(w.h, counter, 1000);
  if (auto frame = w.scene(); frame && frame->playStopButtons.play) w.h.tap(frame->playStopButtons.play);
  watch(w.h, counter, 3000);
  if (auto outside = w.h.find("outsideButton"); outside && app::testing::AppHarness::isShown(outside)) {
    w.h.tap(outside);  // song 3: the snow outside
    watch(w.h, counter, 5000);
  }
  if (auto frame = w.scene(); frame && frame->homeButton) w.h.tap(frame->homeButton);
  watch(w.h, counter, 1500);  // the slide back
  EXPECT_LE(counter.worstPerSecond(), 3) << w.sceneName() << ": " << counter.worstPlace();
}

INSTANTIATE_TEST_SUITE_P(EverySong, FlashSafetySong, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "song" + std::to_string(info.param); });

}  // namespace
