#pragma once
// A fresh app per test with song 4 entered from the menu the way a child does (tap sign 4, wait
// for the slide), and the child's moves through a gift: pick icons, press the check button, light
// a house, wait for the drop. Shared by the song 4 scenario tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/song4/song4Scene.hpp"
#include "app/testing/appHarness.hpp"
#include "app/testing/songWorld.hpp"

namespace song4_testing {

/// How often `key` is among `keys` (the sound set's played keys).
inline int countOf(const std::vector<std::string>& keys, const std::string& key) {
  return static_cast<int>(std::count(keys.begin(), keys.end(), key));
}

struct Song4World : app::testing::SongWorld {
  explicit Song4World(app::testing::HarnessOptions options = {}) : SongWorld(4, options) {}

  /// Menu, tap on sign 4, the slide: song 4 is on screen. Returns the scene.
  std::shared_ptr<app::song4Scene> enter() { return SongWorld::enter<app::song4Scene>(); }
  std::shared_ptr<app::song4Scene> scene() { return SongWorld::scene<app::song4Scene>(); }
  /// Entered, and the toys have faded in (the hand asks for them 3500 ms after show).
  std::shared_ptr<app::song4Scene> enterWithIcons() {
    auto s = enter();
    EXPECT_TRUE(h.advanceUntil([&] { return s->icons->isFullyShown(); }, 5000));
    // The first toys glide along the strip and back: wait until they rest at the left end.
    h.advance(2700);
    return s;
  }
  /// Icon `k` (from 0) of the strip now; scrolls the strip so that it can be touched.
  const app::song4::iconSprite& icon(size_t k) {
    auto& strip = *scene()->icons;
    const auto& i = strip.iconSprites.at(k);
    const float left = i.sprite->x;
    strip.iconStrip->scrollToPosition({.x = -std::max(0.0f, left - 100), .time = 0});
    return i;
  }
  void pickIcon(size_t k) { h.tap(icon(k).sprite); }
  /// A release on the check (or back) button.
  void pressCheck() { h.tap(scene()->layout->checkButton.topImage); }
  void pressBack() { h.tap(scene()->layout->backButton.topImage); }
  /// Picks icon `k` and confirms, then waits until the next stage's icons are fully shown.
  void pickAndConfirm(size_t k) {
    pickIcon(k);
    pressCheck();
    auto s = scene();
    EXPECT_TRUE(h.advanceUntil([&] { return s->icons->isFullyShown(); }, 6000));
  }
  /// From the toys to the bow's press: the sleigh takes off.
  void buildGift(size_t toy = 0, size_t wrap = 0, size_t ribbon = 0, size_t bow = 0) {
    pickAndConfirm(toy);
    pickAndConfirm(wrap);
    pickAndConfirm(ribbon);
    pickIcon(bow);
    pressCheck();
  }
  /// Builds a gift and waits until the page has turned to the houses and touches count again.
  void buildAndFly(size_t toy = 0) {
    buildGift(toy);
    auto s = scene();
    EXPECT_TRUE(h.advanceUntil([&] { return s->touchEnabled && s->delivery->isWatching(); }, 10000));
  }
  /// A point on the screen where `object` is the first object with a touch listener that a
  /// finger meets (a penguin may stand in front of a house, the sleigh waits half off screen).
  engine::Point touchPointOf(const engine::DisplayObjectPtr& object) {
    const auto b = object->contentBounds();
    const auto& g = h.context().globals;
    const float x0 = std::max(b.xMin, g.leftX + 2), x1 = std::min(b.xMax, g.rightX - 2);
    const float y0 = std::max(b.yMin, g.topY + 2), y1 = std::min(b.yMax, g.bottomY - 2);
    auto& input = h.runtime().input();
    // From the middle outwards in rows, so the point is well inside where possible.
    const float cy = (y0 + y1) / 2;
    for (float d = 0; d <= (y1 - y0) / 2; d += 6)
      for (float y : {cy + d, cy - d})
        for (float x = x0 + (x1 - x0) * 0.25f; x <= x1; x += 6)
          for (const auto& hit : input.hitTest(x, y)) {
            if (hit == object) return {x, y};
            if (input.hasTouchListener(hit.get())) break;
          }
    ADD_FAILURE() << object->name << " has no point a finger reaches";
    return {0, 0};
  }
  /// A tap where a finger reaches `object`.
  void press(const engine::DisplayObjectPtr& object) {
    const auto p = touchPointOf(object);
    h.tap(p.x, p.y);
  }
  /// Presses house `idx` (1 to 6) on its picture.
  void lightHouse(int idx) { press(scene()->houses.at(static_cast<size_t>(idx - 1))->house); }
};

}  // namespace song4_testing
