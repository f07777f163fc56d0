#pragma once
// A fresh app per test with song 3 entered from the menu the way a child does: tap sign 3,
// wait for the slide. Shared by the song 3 scenario tests.

#include <gtest/gtest.h>

#include <memory>

#include "app/song3/song3Scene.hpp"
#include "app/testing/appHarness.hpp"

namespace song3_testing {

struct Song3World {
  explicit Song3World(app::testing::HarnessOptions options = {}) : h(options) {}

  app::testing::AppHarness h;

  /// Menu, tap on sign 3, 1600 ms, the 500 ms slide: song 3 is on screen. Returns the scene.
  std::shared_ptr<app::song3Scene> enter() {
    EXPECT_TRUE(h.advanceToMenu());
    h.tap(h.find("sign3"));
    EXPECT_TRUE(h.advanceUntil([&] { return h.currentScene() == "song3Scene"; }, 2000));
    EXPECT_TRUE(h.advanceUntil([&] { return !h.runtime().scenes().isTransitioning(); }, 1000));
    return scene();
  }
  std::shared_ptr<app::song3Scene> scene() {
    return std::dynamic_pointer_cast<app::song3Scene>(h.runtime().scenes().getScene("song3Scene"));
  }
};

}  // namespace song3_testing
