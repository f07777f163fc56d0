#pragma once
// A seeded random driver for one scene of a fresh headless app: taps, drags, long holds, several
// fingers at once, play/stop, idle time, and for the menu sign drags, sign taps, the Parents hold,
// taps in the parents area and the back key. A song is visited again and again, each visit
// checked by `leavingReturnsTheMenusCounts` (app/testing/songWorld.hpp) and left through the home
// button or the back key (sometimes with a finger still down, lifted after the slide). After every
// action no logged line may say an error was unhandled.
//
//   auto result = app::testing::runMonkey({.scene = "song2Scene", .seed = 7, .simulatedMs = 60'000});
//   EXPECT_TRUE(result.ok) << result.report;   // names the seed and lists the actions to replay
//
// Runs are deterministic: the same scene and seed give the same actions and the same app (its
// random generator is seeded with the seed too). Event thread only; one run at a time per thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app::testing {

class AppHarness;

/// What to run.
struct MonkeyOptions {
  std::string scene = "menuScene";  ///< "menuScene" (with the parents area) or a song scene ("song3Scene")
  std::uint64_t seed = 1;
  double simulatedMs = 60'000;      ///< app time to run, ms
  std::function<void(AppHarness&)> setUp{};  ///< runs on the fresh app before the first action
};

/// How a run went.
struct MonkeyResult {
  bool ok = true;
  int actions = 0;                  ///< actions done
  int visits = 0;                   ///< song visits entered and left
  double simulatedMs = 0;           ///< app time that passed
  std::string report;               ///< on failure: scene, seed, what broke, the actions of the visit
};

/// The scenes a monkey can run in this build: the menu, then every registered song scene.
std::vector<std::string> monkeyScenes();

/// Runs a fresh app on `options.scene` for `options.simulatedMs`; stops at the first fault.
MonkeyResult runMonkey(const MonkeyOptions& options);

}  // namespace app::testing
