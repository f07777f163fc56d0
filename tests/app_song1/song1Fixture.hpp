#pragma once
// A fresh app per test with song 1 entered from the menu the way a child does (tap sign 1, wait
// for the slide), and the child's moves in the scene: choose a category or a part, finish,
// hold a zoom button, touch a finished snowman. Shared by the song 1 scenario tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/song1/song1Scene.hpp"
#include "app/testing/songWorld.hpp"

namespace song1_testing {

struct Song1World : app::testing::SongWorld {
  explicit Song1World(app::testing::HarnessOptions options = {}) : SongWorld(1, options) {}

  /// Menu, tap on sign 1, 1600 ms, the 500 ms slide: song 1 is on screen. Returns the scene.
  std::shared_ptr<app::song1Scene> enter() { return SongWorld::enter<app::song1Scene>(); }
  std::shared_ptr<app::song1Scene> scene() { return SongWorld::scene<app::song1Scene>(); }
  /// Entered, the snowman has risen, the picker has faded in and the lists glided back.
  std::shared_ptr<app::song1Scene> enterAndSettle() {
    auto s = enter();
    h.advance(2800);
    return s;
  }
  app::song1::loadUI& picker() { return *scene()->picker; }

  /// Scrolls a list at once so that its button at place k stands in its middle, where a finger
  /// reaches it.
  void showInList(const engine::widgets::ScrollViewPtr& list, int k) {
    list->scrollToPosition({.y = list->height() / 2 - app::song1::buttonY(k), .time = 0});
  }
  /// Taps the category button of `key` as a child does.
  void chooseCategory(std::string_view key) {
    auto state = picker().parts.find(key);
    ASSERT_TRUE(state) << key;
    showInList(picker().categoryList, state->idx - 1);
    h.tap(state->defaultButton);
  }
  /// Taps part n (from 1) of the category shown.
  void choosePart(int n) {
    showInList(picker().partList, n - 1);
    h.tap(picker().shownPartButtons.at(static_cast<size_t>(n - 1)));
  }
  /// Chooses item n of a category.
  void dress(std::string_view key, int n) {
    chooseCategory(key);
    choosePart(n);
  }
  /// Dresses the snowman in `count` categories (body included), then lets the done button fade in.
  void dressIn(int count) {
    static constexpr std::string_view others[] = {"eyes", "nose", "mouth", "hat", "scarf",
                                                  "arms", "buttons", "shoes", "hold"};
    for (int i = 0; i < count - 1; ++i) dress(others[i], 2);
    h.advance(1100);
  }
  /// Dresses, releases the picker's done button and waits for the zoom buttons to show.
  void finishBuilding(int count = 4) {
    dressIn(count);
    h.tap(picker().pickerDoneButton);
    h.advance(500);
  }
  /// A built, placed and finished snowman, then free play until the new button shows.
  void buildOne() {
    finishBuilding();
    h.advance(600);  // its touch is on 1000 ms after the done button
    h.tap(scene()->layout->finishButton);
    h.advance(1600);
  }
  /// Starts the next snowman and lets it rise.
  void startNext() {
    h.tap(scene()->layout->newButton);
    h.advance(2800);
  }
  engine::Point centreOf(const app::song1::snowmanPtr& s) { return h.centreOf(s->rig->group); }
  /// The atlas region a snowman's slot shows now ("" when nothing).
  static std::string shownRegion(const app::song1::snowmanPtr& s, std::string_view slot) {
    auto* found = s->rig->skeleton->findSlot(slot);
    return found && found->attachment ? found->attachment->regionName : "";
  }
  /// The keys the sound set played, oldest first (the last 64).
  const std::vector<std::string>& played() { return h.context().sounds.playedKeys(); }
  /// The key played last, or "".
  std::string lastPlayed() { return played().empty() ? "" : played().back(); }
};

}  // namespace song1_testing
