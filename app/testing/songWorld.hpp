#pragma once
// A fresh app per test with a song entered from the menu the way a child does (tap its sign,
// wait for the signs to fall and the slide), touched and advanced through the harness, and
// left through the home button. Shared by the scenario tests of every song:
//
//   app::testing::SongWorld w(2);
//   auto scene = w.enter<app::song2Scene>();
//   w.h.tap(scene->layout->drum);
//   w.h.advance(500);
//   EXPECT_TRUE(w.leave());
//
// and the check that a visit gives back everything it took:
//
//   app::testing::SongWorld w(2);
//   EXPECT_TRUE(app::testing::leavingReturnsTheMenusCounts(w, [&] { w.h.tap(...); w.h.advance(500); }));
//
// Event thread only; one world at a time per thread.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/scenes/songSceneFrame.hpp"
#include "app/testing/appHarness.hpp"

namespace app::testing {

class SongWorld {
 public:
  /// Song `song` (1 to 4) of a fresh app made with `options`.
  explicit SongWorld(int song, HarnessOptions options = {}) : h(options), song_(song) {}

  AppHarness h;

  /// The scene manager's name of the song ("song3Scene").
  std::string sceneName() const { return "song" + std::to_string(song_) + "Scene"; }
  /// The song the next enter() opens (a monkey wandering the menu visits several).
  void chooseSong(int song) { song_ = song; }

  /// The menu, a tap on the song's sign, the fall of the signs and the slide: the song is on
  /// screen (null, and a failure, when it is not). `Scene` is the song's scene class.
  template <class Scene = songSceneFrame>
  std::shared_ptr<Scene> enter() {
    EXPECT_TRUE(h.advanceToMenu());
    // A sign swung over another is what a finger meets there: tap where this one is reached.
    const auto sign = h.find("sign" + std::to_string(song_));
    std::optional<engine::Point> reached;
    EXPECT_TRUE(h.advanceUntil([&] { return (reached = reachablePoint(sign)).has_value(); }, 10000))
        << "no sign left uncovered a point of sign " << song_;
    if (reached) h.tap(reached->x, reached->y);
    EXPECT_TRUE(h.advanceUntil([&] { return h.currentScene() == sceneName(); }, 2000))
        << sceneName() << " did not open; on screen: " << h.currentScene();
    EXPECT_TRUE(h.advanceUntil([&] { return !h.runtime().scenes().isTransitioning(); }, 1000));
    return scene<Scene>();
  }
  /// The song's scene while it exists.
  template <class Scene = songSceneFrame>
  std::shared_ptr<Scene> scene() {
    return std::dynamic_pointer_cast<Scene>(h.runtime().scenes().getScene(sceneName()));
  }
  /// Taps the home button and waits until the menu is back on screen and the song is gone.
  bool leave() {
    auto frame = scene();
    if (!frame || !frame->homeButton) return false;
    h.tap(frame->homeButton);
    return h.advanceUntil(
        [&] { return h.currentScene() == "menuScene" && !h.runtime().scenes().isTransitioning() && !scene(); },
        2000);
  }

 private:
  // The centre of `object`, or else another point of it on the screen, where a finger reaches it
  // first; none while other objects that take touches cover it all.
  std::optional<engine::Point> reachablePoint(const engine::DisplayObjectPtr& object) {
    if (!object) return std::nullopt;
    auto& input = h.runtime().input();
    const auto b = object->contentBounds();
    const auto& g = h.context().globals;
    auto reaches = [&](float x, float y) {
      if (x < g.leftX || x > g.rightX || y < g.topY || y > g.bottomY) return false;
      for (const auto& hit : input.hitTest(x, y)) {
        if (hit == object) return true;
        if (input.hasTouchListener(hit.get())) return false;
      }
      return false;
    };
    const engine::Point centre = AppHarness::centreOf(object);
    if (reaches(centre.x, centre.y)) return centre;
    constexpr int steps = 8;
    for (int row = 1; row < steps; ++row)
      for (int column = 1; column < steps; ++column) {
        const float x = b.xMin + (b.xMax - b.xMin) * column / steps, y = b.yMin + (b.yMax - b.yMin) * row / steps;
        if (reaches(x, y)) return engine::Point{x, y};
      }
    return std::nullopt;
  }

  int song_;
};

/// What a visit may take and must give back: live timers, running tweens, frame listeners, touch
/// listeners, playing channels and loaded skeletons.
struct runningCounts {
  int timers = 0, tweens = 0, frameListeners = 0, touchListeners = 0, playingChannels = 0, skeletons = 0;
  bool operator==(const runningCounts&) const = default;
};

inline runningCounts countsOf(AppHarness& h) {
  auto& rt = h.runtime();
  runningCounts counts{.timers = rt.timers().pendingCount(),
                       .tweens = rt.tweens().runningCount(),
                       .frameListeners = rt.frames().count(),
                       .touchListeners = rt.input().touchListenerCount(),
                       .skeletons = static_cast<int>(h.context().skeletons.skeletons().size())};
  for (int channel = 1; channel <= engine::Mixer::channelCount; ++channel)
    counts.playingChannels += h.isChannelPlaying(channel) ? 1 : 0;
  return counts;
}

inline std::ostream& operator<<(std::ostream& out, const runningCounts& c) {
  return out << "{timers " << c.timers << ", tweens " << c.tweens << ", frame listeners " << c.frameListeners
             << ", touch listeners " << c.touchListeners << ", playing channels " << c.playingChannels
             << ", skeletons " << c.skeletons << "}";
}

/// How long the menu is given to settle before it is counted (its sign sway and the start sound).
inline constexpr double menuSettleMs = 3000;

/// Counts the settled menu of the fresh world `w`, enters its song, runs `play` (touches and
/// time), leaves through the home button (or by `leave`, which returns true once the menu is back
/// and the song gone), lets the menu settle again and compares: the counts must be the menu's,
/// and the visit must have taken something (so the check cannot pass by looking at nothing).
inline ::testing::AssertionResult leavingReturnsTheMenusCounts(SongWorld& w, const std::function<void()>& play,
                                                               const std::function<bool()>& leave = {}) {
  if (!w.h.advanceToMenu()) return ::testing::AssertionFailure() << "the menu never came";
  w.h.advance(menuSettleMs);
  const runningCounts menu = countsOf(w.h);
  if (!w.enter()) return ::testing::AssertionFailure() << w.sceneName() << " was not entered";
  if (play) play();
  const runningCounts playing = countsOf(w.h);
  if (playing == menu) return ::testing::AssertionFailure() << "the visit took nothing to give back: " << playing;
  if (!(leave ? leave() : w.leave())) return ::testing::AssertionFailure() << "leaving " << w.sceneName() << " did not reach the menu";
  w.h.advance(menuSettleMs);
  const runningCounts after = countsOf(w.h);
  if (after != menu)
    return ::testing::AssertionFailure() << "after leaving " << w.sceneName() << ": " << after << "; the menu had "
                                         << menu << " (while playing: " << playing << ")";
  return ::testing::AssertionSuccess() << "menu " << menu << ", playing " << playing;
}

}  // namespace app::testing
