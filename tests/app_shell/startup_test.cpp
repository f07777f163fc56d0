// Start-up on the stepped runtime: the order of its effects, the three system-bar cases, the back
// key, the error hook, the simulator's screenshot keys and the screen frame.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "app/libs/globals.hpp"
#include "app/startup.hpp"
#include "app/testing/appHarness.hpp"
#include "engine/core/errors.hpp"

namespace {

using app::testing::AppHarness;
using app::testing::HarnessOptions;
using engine::OsActionKind;

// The harness starts the app in its constructor unless given .start = false, so the loading scene
// is already current here before a single step has run.
TEST(StartUp, EntersTheLoadingSceneOnceThenTheMenu) {
  AppHarness h;
  EXPECT_EQ(h.currentScene(), "loadingScene");
  // What the menu loads is decoded from the loading picture's first frame on, not before it.
  EXPECT_EQ(h.runtime().background().outstanding(), 0);
  h.runtime().step(h.runtime().frameMs());
  EXPECT_GT(h.runtime().background().outstanding(), 0);
  h.advance(220);
  EXPECT_EQ(h.currentScene(), "loadingScene");
  ASSERT_TRUE(h.advanceToMenu());
  // The loading scene removed itself once it had left.
  EXPECT_EQ(h.runtime().scenes().getScene("loadingScene"), nullptr);
  // The whole list is compared, so a second status bar action would fail this as surely as a
  // missing one.
  EXPECT_EQ(h.services().details(OsActionKind::statusBar), std::vector<std::string>{"hidden"});
  // Everything after start-up is placed by its centre.
  engine::Rect probe;
  EXPECT_FLOAT_EQ(probe.anchorX, 0.5f);
  EXPECT_FLOAT_EQ(probe.anchorY, 0.5f);
}

// The three system-bar cases. Case 1 waits for the bars to go (a resize) or 2000 ms.
struct BarCase {
  const char* name;
  std::string platform;
  std::string osVersion;
  bool simulator;
  double resizeAtMs;  // < 0: no resize comes
  // Every systemUi action recorded by the end of the 2100 ms run, in order. An empty list means
  // the bars are never touched on that platform.
  std::vector<std::string> uiModesAtEntry;
  // Compared with a tolerance of 17 ms, about one frame at 60 a second. 0 means the scene is
  // entered during start-up itself, with no wait.
  double enteredAtMs;
};

class SystemBars : public ::testing::TestWithParam<BarCase> {};

TEST_P(SystemBars, EnterTheLoadingSceneExactlyOnce) {
  const BarCase& c = GetParam();
  AppHarness h({.platform = c.platform, .services = {.osVersion = c.osVersion, .simulator = c.simulator}});
  int entries = 0;
  // Negative until the scene is first seen, so the time kept is that of the first sighting and
  // later checks leave it alone.
  double enteredAt = -1;
  auto check = [&] {
    if (enteredAt < 0 && h.currentScene() == "loadingScene") {
      enteredAt = h.runtime().elapsedMs();
      ++entries;
    }
  };
  // Looks once before any step, which is what catches the cases that enter at 0 ms.
  check();
  // Runs past the 2000 ms limit, so that a wait ended by the timeout is seen as well as one ended
  // by a resize.
  while (h.runtime().elapsedMs() < 2100) {
    // A step has to land within 1 ms of the wanted time for the resize to be sent, so resizeAtMs
    // should be a multiple of the frame length. At 60 frames a second, 300 ms is 18 frames.
    if (c.resizeAtMs >= 0 && std::abs(h.runtime().elapsedMs() - c.resizeAtMs) < 1)
      h.runtime().resize(1136, 640);
    h.runtime().step(h.runtime().frameMs());
    check();
    if (h.currentScene() == "menuScene" && enteredAt < 0) enteredAt = h.runtime().elapsedMs(), ++entries;
  }
  EXPECT_EQ(entries, 1);
  EXPECT_NEAR(enteredAt, c.enteredAtMs, 17);
  EXPECT_EQ(h.services().details(OsActionKind::systemUi), c.uiModesAtEntry);
}

// Only the rows with a leading 4 or 5 on a device wait in immersive mode. "12" is read by its
// first digit as 1 and "Q" has no digit, so both get lowProfile and enter at once, as does 5.0 in
// the simulator. The platform counts too: amazon and apple carry 5.1 here and still get no action.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemBars,
    ::testing::Values(
        BarCase{"android5_bars_go_at_300", "google", "5.1.1", false, 300, {"immersiveSticky"}, 300},
        BarCase{"android4_no_resize", "samsung", "4.4.2", false, -1, {"immersiveSticky"}, 2000},
        BarCase{"android9", "google", "9", false, -1, {"lowProfile"}, 0},
        BarCase{"android12_reads_as_1", "nabi", "12", false, -1, {"lowProfile"}, 0},
        BarCase{"version_not_a_digit", "google", "Q", false, -1, {"lowProfile"}, 0},
        BarCase{"android5_in_the_simulator", "google", "5.0", true, -1, {"lowProfile"}, 0},
        BarCase{"amazon_leaves_the_bars", "amazon", "5.1", false, -1, {}, 0},
        BarCase{"apple_leaves_the_bars", "apple", "5.1", false, -1, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemBars, AfterAnEarlyResizeEveryBurstReappliesImmersiveOneSecondAfterItsLastResize) {
  AppHarness h({.services = {.osVersion = "5.0"}});
  h.advance(300);
  h.runtime().resize(1136, 640);  // the bars have gone: enter
  h.advance(100);
  EXPECT_EQ(h.currentScene(), "loadingScene");
  // Drops the immersiveSticky recorded at start-up, so that the list below holds only what the
  // later resizes cause.
  h.services().clear();
  // A burst of three resizes 200 ms apart: one reapply, 1000 ms after the last.
  for (int i = 0; i < 3; ++i) {
    // Each resize starts the one-second wait again. They come at 0, 200 and 400 ms and the loop
    // ends at 600, so the reapply is due at 1400 ms and not at 1000.
    h.runtime().resize(1136, 640);
    h.advance(200);
  }
  h.advance(790);  // 990 ms after the last resize
  EXPECT_TRUE(h.services().details(OsActionKind::systemUi).empty());
  h.advance(30);
  EXPECT_EQ(h.services().details(OsActionKind::systemUi), std::vector<std::string>{"immersiveSticky"});
  // The screen frame stays what it was at entry.
  const float leftX = h.context().globals.leftX;
  // This size would give another leftX if the frame were worked out again: 1136x640 leaves (1136 -
  // 960) / 2 = 88 units beside the content, so leftX is -88, while 1024x768 has its spare room
  // above and below and would give 0.
  h.runtime().resize(1024, 768);
  h.advance(1100);
  EXPECT_FLOAT_EQ(h.context().globals.leftX, leftX);
}

// The counterpart of the early resize: once the 2000 ms have run out, no reapply is set up. The
// 1500 ms advance is longer than the one-second reapply delay, so a late reapply would show.
TEST(SystemBars, WhenTheWaitRanOutLaterResizesAreIgnored) {
  AppHarness h({.services = {.osVersion = "4.1"}});
  h.advance(2100);
  h.services().clear();
  h.runtime().resize(1136, 640);
  h.advance(1500);
  EXPECT_TRUE(h.services().details(OsActionKind::systemUi).empty());
}

TEST(BackKey, StartedEverywhereButApple) {
  for (const std::string platform : {"google", "amazon", "nabi", "samsung", "apple"}) {
    AppHarness h({.platform = platform});
    const bool started = h.context().state.androidBackKeyHandler->isStarted();
    EXPECT_EQ(started, platform != "apple") << platform;
    // Without any action set the "up" is still handled; on Apple nothing listens.
    EXPECT_EQ(h.pressBack(), platform != "apple") << platform;
  }
}

// setCallback replaces the action instead of adding to it, so one press leaves first at 0 and
// second at 1. The key call returns whether the event was handled, which is false for the down
// phase and for other keys.
TEST(BackKey, RunsTheLatestActionOnUpOnlyAndIgnoresOtherKeys) {
  AppHarness h;
  auto& handler = *h.context().state.androidBackKeyHandler;
  int first = 0, second = 0;
  handler.setCallback([&] { ++first; });
  handler.setCallback([&] { ++second; });
  EXPECT_FALSE(h.runtime().key("back", engine::KeyPhase::down));
  EXPECT_TRUE(h.runtime().key("back", engine::KeyPhase::up));
  EXPECT_FALSE(h.runtime().key("a", engine::KeyPhase::up));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(ErrorHook, OnADeviceAnEscapedErrorIsLoggedAndTheAppGoesOn) {
  AppHarness h;
  h.runtime().timers().performWithDelay(10, [] { throw std::runtime_error("the snowman fell over"); });
  int later = 0;
  // Due after the throwing timer and within the same advance, so it shows that the timers go on
  // running past the error.
  h.runtime().timers().performWithDelay(20, [&] { ++later; });
  h.advance(50);
  EXPECT_EQ(h.log().count("UNHANDLED ERROR: the snowman fell over"), 1);
  EXPECT_EQ(later, 1);
}

// With no hook in place the exception travels out of the timer and through advance to the caller.
TEST(ErrorHook, TheSimulatorInstallsNone) {
  AppHarness h({.services = {.simulator = true}});
  h.runtime().timers().performWithDelay(10, [] { throw std::runtime_error("boom"); });
  EXPECT_THROW(h.advance(50), std::runtime_error);
}

TEST(ScreenshotKeys, SimulatorSavesScreenAndSceneIntoDocuments) {
  AppHarness h({.services = {.simulator = true}, .mode = engine::RuntimeMode::headless});
  ASSERT_TRUE(h.advanceToMenu());
  // Read before the keys are pressed, because the file names carry the elapsed time. No step runs
  // in between, so both files share one stem.
  const long ms = static_cast<long>(h.runtime().elapsedMs());
  h.runtime().key("s", engine::KeyPhase::down);
  EXPECT_TRUE(h.runtime().key("j", engine::KeyPhase::down));
  const std::string stem = "1136x640_" + std::to_string(ms);
  EXPECT_TRUE(std::filesystem::exists(h.documents() / (stem + ".png"))) << stem;
  EXPECT_TRUE(std::filesystem::exists(h.documents() / (stem + ".jpeg"))) << stem;
}

TEST(ScreenshotKeys, ADeviceHasNone) {
  AppHarness h({.mode = engine::RuntimeMode::headless});
  ASSERT_TRUE(h.advanceToMenu());
  EXPECT_FALSE(h.runtime().key("j", engine::KeyPhase::down));
  EXPECT_FALSE(h.runtime().key("s", engine::KeyPhase::down));
  int files = 0;
  // The launch record is kept in this folder as a .json file, so that extension is left out and
  // anything else counts as a screenshot.
  for (auto& entry : std::filesystem::directory_iterator(h.documents()))
    files += entry.path().extension() != ".json";
  EXPECT_EQ(files, 0);
}

// The screen frame on three screens, with and without a notch.
struct FrameCase {
  const char* name;
  int pixelWidth, pixelHeight;
  engine::SafeInsets insets;
  // In content units, with the origin at the top left of the 960x640 content area, so the edges of
  // a wider or taller screen lie below 0 and beyond 960 or 640.
  app::ScreenFrame expected;
};

// The fixture shares its name with app::ScreenFrame, which is why the type is written with its
// namespace in this test.
class ScreenFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ScreenFrame, GlobalsFollowTheLetterbox) {
  const FrameCase& c = GetParam();
  AppHarness h({.screenWidth = c.pixelWidth, .screenHeight = c.pixelHeight, .insets = c.insets});
  const app::ScreenFrame& f = h.context().globals;
  const app::ScreenFrame& e = c.expected;
  // The expected values are rounded to one decimal, such as -88.9 for -88.889.
  const float tolerance = 0.1f;
  EXPECT_NEAR(f.screenW, e.screenW, tolerance);
  EXPECT_NEAR(f.halfW, e.halfW, tolerance);
  EXPECT_NEAR(f.halfH, e.halfH, tolerance);
  EXPECT_NEAR(f.leftX, e.leftX, tolerance);
  EXPECT_NEAR(f.rightX, e.rightX, tolerance);
  EXPECT_NEAR(f.topY, e.topY, tolerance);
  EXPECT_NEAR(f.bottomY, e.bottomY, tolerance);
  EXPECT_NEAR(f.physicalWidth, e.physicalWidth, tolerance);
  EXPECT_NEAR(f.physicalHeight, e.physicalHeight, tolerance);
  EXPECT_NEAR(f.safeLeftX, e.safeLeftX, tolerance);
  EXPECT_NEAR(f.safeRightX, e.safeRightX, tolerance);
  EXPECT_NEAR(f.safeTopY, e.safeTopY, tolerance);
  EXPECT_NEAR(f.safeBottomY, e.safeBottomY, tolerance);
}

// The content is scaled to fit and the spare room is split evenly. For 1920x1080 the scale is
// min(1920 / 960, 1080 / 640) = 1.6875, the physical width 1920 / 1.6875 = 1137.8, and each side
// gets 88.9. A left inset of 44 moves only the safe edge, to -44.9. For 1024x768 the scale is
// 1.0667 and the height 720, so top and bottom gain 40 each.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFrame,
    ::testing::Values(
        FrameCase{"wide_16_9",
                  1920,
                  1080,
                  {},
                  {960, 640, 480, 320, 0, 640, -88.9f, 1048.9f, 1137.8f, 640, 0, 640, -88.9f, 1048.9f}},
        FrameCase{"wide_16_9_notch_left",
                  1920,
                  1080,
                  {.left = 44},
                  {960, 640, 480, 320, 0, 640, -88.9f, 1048.9f, 1137.8f, 640, 0, 640, -44.9f, 1048.9f}},
        FrameCase{
            "tablet_4_3", 1024, 768, {}, {960, 640, 480, 320, -40, 680, 0, 960, 960, 720, -40, 680, 0, 960}},
        FrameCase{"phone_3_2",
                  960,
                  640,
                  {.top = 10, .bottom = 20},
                  {960, 640, 480, 320, 0, 640, 0, 960, 960, 640, 10, 620, 0, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

// One argument gives 1 to n and two give a range with both ends included. The 400 draws are plenty
// for all five values from -2 to 2 to turn up.
TEST(Globals, RandomStaysWithinItsEnds) {
  AppHarness h({.start = false});
  auto& g = h.context().globals;
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int one = g.random(3);
    int two = g.random(-2, 2);
    ASSERT_GE(one, 1);
    ASSERT_LE(one, 3);
    ASSERT_GE(two, -2);
    ASSERT_LE(two, 2);
    seen.insert(two);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST(Globals, ListClearersWorkFromTheLastEntryAndEmptyTheList) {
  AppHarness h({.start = false});
  auto& rt = h.runtime();
  int fired = 0;
  std::vector<engine::TimerHandle> timers;
  timers.push_back(rt.timers().performWithDelay(5, [&] { ++fired; }));  // fires before the clear
  timers.push_back(rt.timers().performWithDelay(100, [&] { ++fired; }));
  timers.push_back({});  // an empty entry is skipped
  rt.advance(20);
  // The list now holds a timer that has already fired, one still pending and an empty handle, and
  // the clearer has to cope with all three. The 200 ms that follow would fire the pending one if
  // it were still alive.
  app::removeTimers(timers);
  rt.advance(200);
  EXPECT_TRUE(timers.empty());
  EXPECT_EQ(fired, 1);

  auto box = engine::Rect::create(10, 10);
  std::vector<engine::TweenHandle> tweens{rt.tweens().to(box, {{"x", 100.0}}, {.time = 100})};
  rt.advance(50);
  // Cancelled half-way, the box stays near 50: it neither jumps to the end value nor goes back.
  app::removeTweens(tweens);
  rt.advance(100);
  EXPECT_TRUE(tweens.empty());
  EXPECT_NEAR(box->x, 50, 1);

  std::vector<engine::AudioSource> sounds{
      h.mixer().soundFromSamples("beep", std::vector<float>(4800, 0.1f), 1, 48000)};
  // Copies of a source refer to the same sound, so releasing it through the list makes this handle
  // invalid too.
  engine::AudioSource copy = sounds.front();
  h.mixer().play(copy, {.channel = 4});
  std::vector<engine::AudioSource> none;
  app::removeSounds(h.mixer(), none);  // still stops every channel
  EXPECT_FALSE(h.mixer().isChannelPlaying(4));
  app::removeSounds(h.mixer(), sounds);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(copy.valid());
}

}  // namespace
