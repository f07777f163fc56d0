#pragma once
// Shared steps of the menu tests.

#include <memory>

#include "app/scenes/menuScene.hpp"
#include "app/testing/appHarness.hpp"

namespace menu_testing {

/// The menu scene of a harness (null before its first visit).
inline std::shared_ptr<app::menuScene> menuOf(app::testing::AppHarness& h) {
  return std::dynamic_pointer_cast<app::menuScene>(h.runtime().scenes().getScene("menuScene"));
}

/// A song scene stand-in that records its visits.
class StandInSong : public engine::Scene {
 public:
  int creates = 0, shows = 0;
  void create(const engine::SceneEvent&) override { ++creates; }
  void show(const engine::SceneEvent& e) override { shows += e.phase == engine::ScenePhase::did; }
};

/// Holds the Parents button (after its slide-in) for `ms` and lifts the finger.
inline void holdParents(app::testing::AppHarness& h, double ms) {
  auto p = app::testing::AppHarness::centreOf(h.find("parentsButton"));
  h.hold(p.x, p.y, ms);
}

/// From start-up to the parents overlay on screen and taking touches.
inline bool openOverlay(app::testing::AppHarness& h) {
  if (!h.advanceToMenu()) return false;
  h.advance(600);  // the Parents button has slid in
  holdParents(h, 1800);
  h.advance(420);  // the fade-in has ended
  return h.overlayName() == "parentsOverlay";
}

}  // namespace menu_testing
