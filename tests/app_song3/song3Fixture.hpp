#pragma once
// A fresh app per test with song 3 entered from the menu the way a child does: tap sign 3,
// wait for the slide. Shared by the song 3 scenario tests; the entering, touching and leaving
// are every song's (app/testing/songWorld.hpp).

#include <gtest/gtest.h>

#include <memory>

#include "app/song3/song3Scene.hpp"
#include "app/testing/songWorld.hpp"

namespace song3_testing {

struct Song3World : app::testing::SongWorld {
  explicit Song3World(app::testing::HarnessOptions options = {}) : SongWorld(3, options) {}

  /// Menu, tap on sign 3, 1600 ms, the 500 ms slide: song 3 is on screen. Returns the scene.
  std::shared_ptr<app::song3Scene> enter() { return SongWorld::enter<app::song3Scene>(); }
  std::shared_ptr<app::song3Scene> scene() { return SongWorld::scene<app::song3Scene>(); }
  /// Entered, and the box has glided back to its top: items take touches where they stand.
  std::shared_ptr<app::song3Scene> enterAndSettle() {
    auto s = enter();
    h.advance(2600);
    return s;
  }
  /// Box item `k` (from 0) of the present category.
  const app::song3::boxItem& item(size_t k) { return scene()->itemBox->boxItems().at(k); }
  engine::Point itemCentre(size_t k) { return h.centreOf(item(k).sprite); }
  /// Scrolls the box at once so that item `k` stands in its middle, where a finger reaches it.
  void showItem(size_t k) {
    scene()->itemBox->scrollTo(scene()->layout->itemBox->height() / 2 - item(k).slot.y, 0);
  }
  /// Taps box item `k` (scrolled into view).
  void tapItem(size_t k) {
    showItem(k);
    h.tap(item(k).sprite);
  }
  /// Chooses tab `category` (1 to 5) as a child does.
  void chooseTab(int category) {
    h.tap(scene()->layout->categoryTabs.at(static_cast<size_t>(category - 1)).imgBoxWhite);
  }
  /// Pulls box item `k` sideways out of the box, drags it to `to` in a few frames and lets go.
  /// Returns the decoration made.
  app::song3::decorationPtr pull(size_t k, engine::Point to, bool letGo = true) {
    showItem(k);
    const auto from = itemCentre(k);
    h.touchDown(from.x, from.y);
    h.advance(20);
    h.touchMove(from.x - 20, from.y);
    auto pulled = scene()->decorations->pulledItem;
    for (int i = 1; i <= 5; ++i) {
      h.advance(20);
      const float t = static_cast<float>(i) / 5.0f;
      h.touchMove(from.x - 20 + (to.x - from.x + 20) * t, from.y + (to.y - from.y) * t);
    }
    if (letGo) h.touchUp(to.x, to.y);
    return pulled;
  }
  /// Drags a placed decoration by its sprite from where it stands to `to`.
  void dragDecoration(const app::song3::decorationPtr& d, engine::Point to) {
    h.drag(h.centreOf(d->img), to, 100, 5);
  }
};

}  // namespace song3_testing
