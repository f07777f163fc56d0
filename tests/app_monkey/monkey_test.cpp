// The monkey on every scene: a short stretch per scene in every test run, 30 simulated minutes
// per scene under `make soak` (TINSEL_MONKEY_MS), and the proof that it catches what it is for.
//
// Replaying a failure: the report names the scene and seed and the line to run, e.g.
//   TINSEL_MONKEY_SCENE=song2Scene TINSEL_MONKEY_SEED=7 TINSEL_MONKEY_MS=1800000
//   build/tests/app_monkey/test_app_monkey --gtest_filter='MonkeySoak.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/testing/appHarness.hpp"
#include "engine/time/frames.hpp"
#include "tests/app_monkey/monkey.hpp"

namespace {

using app::testing::MonkeyOptions;
using app::testing::runMonkey;

std::string env(const char* name, std::string fallback = {}) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// The short stretch: enough app time for several visits with every kind of action.
constexpr double kShortMs = 150'000;

class MonkeyShort : public ::testing::TestWithParam<const char*> {};

TEST_P(MonkeyShort, RandomTouchesKeysAndVisitsLeaveNothingBehind) {
  const std::string scene = GetParam();
  const auto scenes = app::testing::monkeyScenes();
  if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) GTEST_SKIP() << scene << " is not built yet";
  for (std::uint64_t seed : {11u, 12u, 13u}) {
    const auto result = runMonkey({.scene = scene, .seed = seed, .simulatedMs = kShortMs});
    EXPECT_TRUE(result.ok) << result.report;
    EXPECT_GE(result.simulatedMs, kShortMs);
    if (scene != "menuScene") {
      EXPECT_GE(result.visits, 2) << "seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyShort,
                         ::testing::Values("menuScene", "song1Scene", "song2Scene", "song3Scene", "song4Scene"),
                         [](const auto& info) { return std::string(info.param); });

// A planted fault is found, reported with its seed and the actions that led there, and the same
// seed finds it again the same way.
TEST(MonkeyFinds, ALeftoverListenerAndAnUnhandledErrorWithTheSeedAndActions) {
  const auto scenes = app::testing::monkeyScenes();
  ASSERT_GE(scenes.size(), 2u) << "no song scene is registered";
  struct Case {
    const char* what;
    std::function<void(app::testing::AppHarness&)> plant;
    const char* reported;
  };
  const Case cases[] = {
      {"a frame listener added 20 s in and never removed",
       [](app::testing::AppHarness& h) {
         h.runtime().timers().performWithDelay(
             20'000, [&h] { [[maybe_unused]] auto kept = h.runtime().frames().add([](const engine::FrameEvent&) {}); });
       },
       "frame listeners"},
      {"an exception escaping a timer 20 s in",
       [](app::testing::AppHarness& h) {
         h.runtime().timers().performWithDelay(20'000, [] { throw std::runtime_error("planted"); });
       },
       "UNHANDLED ERROR: planted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MonkeyOptions options{.scene = scenes[1], .seed = 5, .simulatedMs = 120'000, .setUp = c.plant};
    const auto first = runMonkey(options);
    const auto again = runMonkey(options);
    EXPECT_FALSE(first.ok);
    EXPECT_NE(first.report.find(c.reported), std::string::npos) << first.report;
    EXPECT_NE(first.report.find("seed 5"), std::string::npos) << first.report;
    EXPECT_NE(first.report.find(" ms  "), std::string::npos) << "no actions listed: " << first.report;
    EXPECT_EQ(first.report, again.report);
  }
}

// `make soak`: every scene (or TINSEL_MONKEY_SCENE) for TINSEL_MONKEY_MS of app time.
TEST(MonkeySoak, EverySceneForTheGivenTime) {
  const std::string ms = env("TINSEL_MONKEY_MS");
  if (ms.empty()) GTEST_SKIP() << "set TINSEL_MONKEY_MS (make soak does)";
  const auto seed = std::stoull(env("TINSEL_MONKEY_SEED", "1"));
  const std::string only = env("TINSEL_MONKEY_SCENE");
  for (const auto& scene : app::testing::monkeyScenes()) {
    if (!only.empty() && scene != only) continue;
    const auto result = runMonkey({.scene = scene, .seed = seed, .simulatedMs = std::stod(ms)});
    std::cout << "monkey: " << scene << " seed " << seed << ": " << result.actions << " actions, " << result.visits
              << " visits, " << static_cast<long>(result.simulatedMs / 1000) << " s of app time: "
              << (result.ok ? "clean" : "FAILED") << std::endl;
    EXPECT_TRUE(result.ok) << result.report;
  }
}

}  // namespace
